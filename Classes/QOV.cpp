/*
 * Supplies static helpers for screen shapes, shuffles, distinct random numbers, preference text
 * and a logged device report. The two object shuffles permute a list of indices with RandomizaList
 * and then apply it to the objects. The preference writers pass their value through Md5Hex or
 * ToBase64 before storing it, and StringFromBase64 wraps FromBase64 for callers that want a plain
 * string. The class itself keeps no state but the instance pointer set by the constructor.
 */
#include "Classes/QOV.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "platform/prefs/PrefsStore.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace QOV_Class {

using Engine::Log;

ENGINE_COMPONENT(QOV, "QOV");

QOV::QOV() {
    // The component constructed last wins; the static helpers do not read this pointer.
    instance = this;
    Log::Info("Carregou Classe QOV");
}

std::string QOV::RatioLabel(int width, int height) {
    // Height over width, so the labels are meant for portrait sizes: 1080x1920 gives about 1.78
    // and "16:9".
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    // The thresholds are compared as doubles against the single-precision ratio, which is
    // what puts an exact 16:10 screen on the "5:3" side.
    const double widened = ratio;
    if (ratio > 2.0f) return "18:9";
    if (widened >= 1.87) return "19.5:9";
    if (widened >= 1.74) return "16:9";
    if (widened > 1.6) return "5:3";
    if (widened < 1.5) return "4:3";
    // What is left runs from 1.5 up to 1.6: 1000x1500 gives exactly 1.5 and ends here.
    return "3:2";
}

std::string QOV::RetornaRatioScreen() {
    const int width = Engine::Screen::Width(), height = Engine::Screen::Height();
    Log::Info(std::to_string(width) + "x" + std::to_string(height));
    return RatioLabel(width, height);
}

// Reads all positions before moving anything; in a single pass, a later object could pick up a
// place that had already been overwritten. With indices {2, 0, 1}, object 0 goes to the old place
// of object 2, object 1 to that of object 0, and object 2 to that of object 1.
void QOV::RandomizaPosicoesList(const std::vector<Engine::GameObject*>& objects) {
    std::vector<Engine::Vector3> positions;
    std::vector<int> indices;
    for (size_t i = 0; i < objects.size(); ++i) {
        positions.push_back(objects[i]->transform()->position());
        indices.push_back(static_cast<int>(i));
    }
    RandomizaList(indices);
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i]->transform()->SetPosition(positions[static_cast<size_t>(indices[i])]);
}

// Shuffles the numbers 0 to n-1 and hands them out in list order, so no sibling index is given
// twice.
void QOV::RandomizaProfundidade(const std::vector<Engine::GameObject*>& objects) {
    std::vector<int> indices;
    for (size_t i = 0; i < objects.size(); ++i) indices.push_back(static_cast<int>(i));
    RandomizaList(indices);
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->transform()->SetSiblingIndex(indices[i]);
}

// Draws with rejection: the set remembers what has come up, repeats are thrown away, and the
// result keeps the order of drawing. With min 1, max 4 and three wanted, it returns 1, 2 and 3 in
// some order. The range check widens to long long because max - min can overflow an int, as with
// -2000000000 and 2000000000.
std::optional<std::vector<int>> QOV::NumerosSorteados(int quantidade, int min, int max) {
    if (max < quantidade) return std::nullopt;
    if (quantidade <= 0) return std::vector<int>{};
    // Drawing until the array is full could never end when the range holds fewer
    // distinct values than asked for.
    if (static_cast<long long>(max) - min < quantidade) {
        Log::Warning("NumerosSorteados: [" + std::to_string(min) + ", " + std::to_string(max) + ") holds fewer than " +
                     std::to_string(quantidade) + " distinct values");
        return std::nullopt;
    }
    std::vector<int> drawn;
    std::unordered_set<int> seen;
    while (static_cast<int>(drawn.size()) < quantidade) {
        int n = Engine::Random::Range(min, max);
        // insert reports through second whether the number was new, so the test and the record are
        // one step.
        if (seen.insert(n).second) drawn.push_back(n);
    }
    return drawn;
}

// Sorts in place by length, shortest first, and returns the same list. The inner loop starts at 0
// on purpose of the comparison's direction: after pass i the first i + 1 entries are in order.
// {"ccc", "a", "bb"} becomes {"a", "ccc", "bb"} in pass 1 and {"a", "bb", "ccc"} in pass 2.
// Strings of equal length may trade places: {"a", "b", "xx"} ends as {"b", "a", "xx"}.
std::vector<std::string>& QOV::OrdernaLista(std::vector<std::string>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = 0; j < list.size(); ++j)
            if (list[i].size() < list[j].size()) std::swap(list[i], list[j]);
    return list;
}

bool QOV::VerificaSePar(float value) { return std::fmod(value, 2.0f) == 0.0f; }
// The remainder takes the sign of the value, so -3 leaves -1; comparing with 0 instead of 1 still
// counts it as odd. As the exact opposite of VerificaSePar, this also takes fractions: 2.5 leaves
// 0.5.
bool QOV::VerificaSeImpar(float value) { return std::fmod(value, 2.0f) != 0.0f; }

// Stores the digest, not the value, so the text cannot be read back; a later value can only be
// compared by hashing it too.
void QOV::PrefsToEncrypt(const std::string& key, const std::string& value) { PrefsStore::WriteText(key, Md5Hex(value)); }

// Unlike the digest, this can be undone: StringFromBase64 turns the stored text back into the
// value.
void QOV::PrefsToBase64(const std::string& key, const std::string& value) { PrefsStore::WriteText(key, ToBase64(value)); }

// Malformed text and an encoded empty string both give "", so a caller that must tell them apart
// needs FromBase64.
std::string QOV::StringFromBase64(const std::string& text) {
    auto decoded = FromBase64(text);
    if (!decoded) {
        Log::Warning("StringFromBase64: the text is not Base64");
        return "";
    }
    return *decoded;
}

void QOV::FecharAplicacao() { Engine::Application::Quit(); }

void QOV::InfoSystem() {
    const auto& info = Engine::SystemInfo::Current();
    const std::string separator(53, '-');
    auto line = [&](const std::string& text) {
        Log::Info(text);
        Log::Info(separator);
    };
    auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    // to_string writes six decimals, which are trimmed here: 0.500000 becomes 0.5. For 100.000000
    // the trimming stops at the point, which then goes too, leaving 100 with its own zeros intact.
    auto number = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    if (info.deviceType == Engine::DeviceType::Handheld) {
        line("Nivel da bateria: " + number(info.batteryLevel));
        line(std::string("Status da bateria: ") + Engine::Name(info.batteryStatus));
    }
    line("Device Mode: " + info.deviceModel);
    line("DeviceName " + info.deviceName);
    line(std::string("DeviceType ") + Engine::Name(info.deviceType));
    line("DeviceUniqueIdentifier " + info.deviceUniqueIdentifier);
    line("GraphicsDeviceID " + std::to_string(info.graphicsDeviceID));
    line("GraphicsDeviceName " + info.graphicsDeviceName);
    line(std::string("GraphicsDeviceType ") + Engine::Name(info.graphicsDeviceType));
    line("GraphicsDeviceVendor " + info.graphicsDeviceVendor);
    line("graphicsDeviceVendorID " + std::to_string(info.graphicsDeviceVendorID));
    line("graphicsDeviceVersion " + info.graphicsDeviceVersion);
    line("graphicsMemorySize " + std::to_string(info.graphicsMemorySize));
    line("graphicsMultiThreaded " + flag(info.graphicsMultiThreaded));
    line("graphicsShaderLevel " + std::to_string(info.graphicsShaderLevel));
    line("graphicsUVStartsAtTop " + flag(info.graphicsUVStartsAtTop));
    line("hasHiddenSurfaceRemovalOnGPU " + flag(info.hasHiddenSurfaceRemovalOnGPU));
    line("operatingSystem " + info.operatingSystem);
    line(std::string("operatingSystemFamily ") + Engine::Name(info.operatingSystemFamily));
    line("processorCount " + std::to_string(info.processorCount));
    line("processorFrequency " + std::to_string(info.processorFrequency));
    line("processorType " + info.processorType);
    line("supportsAudio " + flag(info.supportsAudio));
}

namespace {
// MD5 as RFC 1321 gives it.
struct Md5 {
    // These four words carry over from block to block, so each message needs a fresh Md5.
    uint32_t a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;
    // n must stay between 1 and 31, since a shift by 32 is undefined; the table r holds 4 to 23.
    static uint32_t Rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
    // Folds 64 bytes starting at p into the running state; the caller must supply full blocks.
    void Block(const unsigned char* p) {
        static const uint32_t k[64] = {
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
            0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
            0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
            0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
            0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
            0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
            0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
            0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
        static const int r[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        uint32_t m[16];
        // Words are built low byte first, whatever the machine's byte order. The top byte is
        // widened to unsigned before its shift, because 0x80 or more shifted by 24 does not fit a
        // signed int.
        for (int i = 0; i < 16; ++i)
            m[i] = p[i * 4] | (p[i * 4 + 1] << 8) | (p[i * 4 + 2] << 16) | (uint32_t(p[i * 4 + 3]) << 24);
        uint32_t A = a, B = b, C = c, D = d;
        for (int i = 0; i < 64; ++i) {
            uint32_t f;
            int g;
            // Four rounds of sixteen steps, each with its own mixing function and its own order g
            // of reading the words. At i = 16, for example, g is (5 * 16 + 1) % 16 = 1, and at i =
            // 17 it is 6.
            if (i < 16) f = (B & C) | (~B & D), g = i;
            else if (i < 32) f = (D & B) | (~D & C), g = (5 * i + 1) % 16;
            else if (i < 48) f = B ^ C ^ D, g = (3 * i + 5) % 16;
            else f = C ^ (B | ~D), g = (7 * i) % 16;
            // The old D is saved because A receives it last. C must take B before B changes, and B
            // must be computed while A still holds its old value.
            uint32_t t = D;
            D = C;
            C = B;
            B = B + Rotl(A + f + k[i] + m[g], r[i]);
            A = t;
        }
        // The block's result is added to the state from before it, wrapping modulo 2^32 as MD5
        // requires.
        a += A, b += B, c += C, d += D;
    }
};
} // namespace

std::string QOV::Md5Hex(const std::string& bytes) {
    Md5 md5;
    std::string data = bytes;
    // Taken from the original size, before the padding lengthens data.
    uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
    // Marker, zeros and the 8-byte length fill up whole blocks. A 3-byte message gets the marker
    // and 52 zeros to reach 56, then the length makes 64; a 56-byte message is already past that
    // point with its marker and runs on to 128.
    data.push_back(static_cast<char>(0x80));
    while (data.size() % 64 != 56) data.push_back('\0');
    for (int i = 0; i < 8; ++i) data.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    for (size_t off = 0; off < data.size(); off += 64)
        md5.Block(reinterpret_cast<const unsigned char*>(data.data() + off));
    std::string hex;
    const char* digits = "0123456789abcdef";
    for (uint32_t word : {md5.a, md5.b, md5.c, md5.d})
        for (int i = 0; i < 4; ++i) {
            // Low byte first again, so a word 0x67452301 is written as "01234567".
            unsigned byte = (word >> (8 * i)) & 0xff;
            hex += digits[byte >> 4];
            hex += digits[byte & 15];
        }
    return hex;
}

namespace {
// A character's position is its 6-bit value, and both directions rely on that order.
const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

// Turns three bytes into four characters: "Man" packs into 0x4D616E, which splits into 19, 22, 5
// and 46, giving "TWFu". The uint8_t casts keep bytes of 0x80 and above from being sign-extended
// over their neighbours.
std::string QOV::ToBase64(const std::string& bytes) {
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size, since size - 2 would wrap around for an input shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += Alphabet[(v >> s) & 63];
    }
    // One or two bytes may remain; the missing ones count as zero bits and are marked by '='. "M"
    // gives "TQ==" and "Ma" gives "TWE=".
    size_t rest = bytes.size() - i;
    if (rest) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (rest == 2) v |= uint8_t(bytes[i + 1]) << 8;
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += rest == 2 ? Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> QOV::FromBase64(const std::string& text) {
    // Empty text passes this test, skips the loop and decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t v = 0;
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char ch = text[i + k];
            int value;
            // Padding is accepted just in the last two places of the final group.
            if (ch == '=' && i + 4 == text.size() && k >= 2) {
                value = 0;
                ++pad;
            } else {
                // Once padding has begun, nothing else may follow: "TQ=A" is refused.
                if (pad) return std::nullopt;
                // strchr also finds the terminating zero, so a zero character is ruled out first;
                // it would otherwise get the value 64.
                const char* at = ch ? std::strchr(Alphabet, ch) : nullptr;
                if (!at) return std::nullopt;
                value = static_cast<int>(at - Alphabet);
            }
            v = (v << 6) | static_cast<uint32_t>(value);
        }
        // Each '=' drops one output byte: "TQ==" builds 0x4D0000 with pad 2, and only 0x4D, the
        // letter M, is written.
        out += static_cast<char>((v >> 16) & 0xff);
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xff);
        if (pad < 1) out += static_cast<char>(v & 0xff);
    }
    return out;
}

} // namespace QOV_Class
