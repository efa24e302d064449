#pragma once
#include <string>
#include <vector>

// What the child hears, what the animators are told, what the log says and which scenes
// finished loading, each with its simulated time, from construction until destruction.
class GameRecorder {
public:
    struct Record {
        double at;
        std::string text;
    };

    GameRecorder();
    ~GameRecorder();
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

    // "play 1 VOGoodJob", "stop 1"; "petAnimator Eat trigger"; log lines, warnings included;
    // scene names.
    std::vector<Record> heard, anims, logs, scenes;
    void Clear();

    // The first record at or after `from` seconds whose text starts with `prefix`, or null.
    static const Record* First(const std::vector<Record>& records, const std::string& prefix, double from = 0);
    static int Count(const std::vector<Record>& records, const std::string& prefix, double from = 0);
    // The texts alone, in order.
    static std::vector<std::string> Texts(const std::vector<Record>& records);

private:
    int logSink = 0, playedToken = 0, stoppedToken = 0, animToken = 0, sceneToken = 0;
};
