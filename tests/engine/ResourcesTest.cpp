// Resource paths that content names.
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A name longer than the file system takes is no file: nothing is loaded, and nothing throws.
TEST(ResourcesTest, ANameTooLongForTheFileSystemIsNoFile) {
    Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
    const std::string name = "Audio/" + std::string(5000, 'x');
    std::shared_ptr<Engine::AudioClip> clip;
    EXPECT_NO_THROW(clip = Engine::Resources::LoadOrThrow<Engine::AudioClip>(name));
    EXPECT_EQ(clip, nullptr);
    Engine::Resources::ClearCache();
}

} // namespace
