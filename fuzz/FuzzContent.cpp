/*
 * Sets one content root per process and turns raw fuzzer bytes into strings.
 */
#include "FuzzContent.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <cstdlib>

void FuzzContent::Prepare() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    const char* chosen = std::getenv("ZANDOR_FUZZ_CONTENT");
    // An empty variable counts as unset.
    Engine::Resources::SetRoot(chosen && *chosen ? chosen : ZANDOR_FUZZ_CONTENT_DIR);
    Engine::Log::SetQuiet(true);
}

std::string FuzzContent::Text(const unsigned char* data, unsigned long size) {
    // Passing the size keeps zero bytes in the text.
    return std::string(reinterpret_cast<const char*>(data), size);
}
