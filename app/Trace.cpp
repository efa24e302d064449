/*
 * Turns engine, audio and prefs events into stamped text lines. Attach subscribes one lambda per
 * event, and they all end in Line, which writes to the stream and tests the text against the
 * watched prefix. The lambdas capture this and are not unsubscribed here, so the Trace has to
 * outlive the last event raised.
 */
#include "app/Trace.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneEvents.h"
#include "engine/ui/Text.h"
#include "platform/prefs/PrefsStore.h"
#include "Scripts/Audio/AudioManager.h"

#include <cstdio>

namespace App {

Trace::Trace(std::ostream& out) : out(out) {}

// With an offset of 12.5, an event 0.25 seconds into the new run is stamped 12.750.
double Trace::Now() const { return timeOffset + Engine::Time::TimeSinceStartup(); }

void Trace::Line(const std::string& event, const std::string& args) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f", Now());
    out << stamp << ' ' << event;
    if (!args.empty()) out << ' ' << args;
    out << '\n';
    // The first match sticks until the next Watch, and an empty prefix never matches. The stamp is
    // left out: event "play" with args "2 hello" is tested as "play 2 hello", which the prefix
    // "play 2" matches.
    if (!seen && !watched.empty()) {
        const std::string text = args.empty() ? event : event + ' ' + args;
        seen = text.starts_with(watched);
    }
}

void Trace::Watch(std::string prefix) {
    watched = std::move(prefix);
    seen = false;
}

namespace {
// One trace line per event: a text with a line break must not start a fake line.
std::string OneLine(std::string s) {
    for (auto& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}
} // namespace

void Trace::Attach() {
    // A second subscription would write each event twice.
    if (attached) return;
    attached = true;
    Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& text) {
        // Levels other than Info all come out as "warn".
        Line(level == Engine::LogLevel::Info ? "log" : "warn", OneLine(text));
    });
    Engine::SceneEvents::SceneLoaded += [this](const std::string& name) { Line("scene", name); };
    Engine::SceneEvents::ActiveChanged += [this](Engine::GameObject* o, bool active) {
        Line(active ? "show" : "hide", o->name);
    };
    Engine::Animator::ParameterChanged += [this](Engine::Animator* a, const std::string& param,
                                                 const std::string& value) {
        Line("anim", a->name() + " " + param + " " + value);
    };
    Engine::Text::Changed += [this](Engine::Text* t, const std::string& text) {
        Line("text", t->name() + " " + OneLine(text));
    };
    Trevam::Audio::AudioManager::Played += [this](int channel, const std::string& clip) {
        Line("play", std::to_string(channel) + " " + clip);
    };
    Trevam::Audio::AudioManager::Stopped += [this](int channel) { Line("stop", std::to_string(channel)); };
    PrefsStore::OnWrite += [this](const std::string& key, const std::string& value) {
        Line("prefs", OneLine(key) + " " + OneLine(value));
    };
    PrefsStore::OnFlush += [this] { Line("flush"); };
}

} // namespace App
