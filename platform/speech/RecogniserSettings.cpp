#include "platform/speech/RecogniserSettings.h"

#include <cmath>
#include <sstream>

namespace {
std::string Text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
} // namespace

std::filesystem::path RecogniserSettings::DefaultModelDir() {
    const std::filesystem::path fallback = "/usr/share/pocketsphinx/model/en-us";
#ifdef ZANDOR_POCKETSPHINX_MODELDIR
    const std::filesystem::path built = std::filesystem::path(ZANDOR_POCKETSPHINX_MODELDIR) / "en-us";
    std::error_code ec;
    if (std::filesystem::is_directory(built, ec)) return built;
#endif
    return fallback;
}

RecogniserSettings RecogniserSettings::FromJson(const Engine::JsonNode& root) {
    root.Expect(nlohmann::json::value_t::object, "an object");
    root.CheckKeys({"acceptMargin", "loopSoundProbability", "timeLimit", "maxUtterance", "endSilence",
                    "partialInterval", "listenAhead", "voiceScales", "voiceScaleAnswers"});
    RecogniserSettings s;
    auto number = [&](const char* key, double fallback, double lo, double hi) {
        const double v = root.Get<double>(key, fallback);
        if (!std::isfinite(v) || v < lo || v > hi)
            root[key].Fail("must be a number from " + Text(lo) + " to " + Text(hi));
        return v;
    };
    s.acceptMargin = number("acceptMargin", s.acceptMargin, -1000, 1000);
    s.loopSoundProbability = number("loopSoundProbability", s.loopSoundProbability, 1e-30, 1);
    s.timeLimit = number("timeLimit", s.timeLimit, 0.5, 600);
    s.maxUtterance = number("maxUtterance", s.maxUtterance, 0.5, 120);
    s.endSilence = number("endSilence", s.endSilence, 0.05, 5);
    s.partialInterval = number("partialInterval", s.partialInterval, 0.01, 5);
    s.listenAhead = number("listenAhead", s.listenAhead, 0, 5);
    if (auto scales = root.Find("voiceScales"); scales && !scales->IsNull()) {
        scales->Expect(nlohmann::json::value_t::array, "an array of numbers");
        if (scales->Size() == 0) scales->Fail("must list at least one scale");
        s.voiceScales.clear();
        for (const auto& e : scales->Elements()) {
            const double v = e.As<double>();
            if (!std::isfinite(v) || v < 0.5 || v > 1.5) e.Fail("must be a number from 0.5 to 1.5");
            s.voiceScales.push_back(v);
        }
    }
    const double answers = number("voiceScaleAnswers", s.voiceScaleAnswers, 0, 100);
    if (answers != std::floor(answers)) root["voiceScaleAnswers"].Fail("must be a whole number");
    s.voiceScaleAnswers = int(answers);
    return s;
}

std::shared_ptr<RecogniserSettings> RecogniserSettings::LoadResource(const std::filesystem::path& file,
                                                                     const std::string& resourcePath) {
    return std::make_shared<RecogniserSettings>(
        FromJson(Engine::JsonNode::ParseFile(file, resourcePath + ResourceExtension)));
}
