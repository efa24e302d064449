// The saved date text: whatever the store holds, reading it either fails or gives a moment
// that is written back as a text naming the same moment.
#include "FuzzContent.h"

#include "platform/prefs/DateText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzContent::Text(data, size);
    auto moment = DateText::Parse(text);
    DateText::ParseToCurrentZone(text);
    if (!moment) return 0;
    auto again = DateText::Parse(DateText::Format(*moment));
    if (!again || again->utcTicks != moment->utcTicks || again->offsetMinutes != moment->offsetMinutes)
        std::abort();
    return 0;
}
