#pragma once
#include "engine/core/Random.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}

namespace QOV_Class {

// The maker's general helpers, carried from project to project: screen-shape labels,
// shuffles, distinct random numbers, small text and number checks, digests for the
// preferences store and a device report.
class QOV : public Engine::Component {
public:
    QOV();
    static inline QOV* instance = nullptr;

    static std::string RetornaRatioScreen();
    // The label for a screen of this size; RetornaRatioScreen reads the real one.
    static std::string RatioLabel(int width, int height);

    // Forward shuffle: every order equally likely.
    template <typename T> static void RandomizaList(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            int j = Engine::Random::Range(i, count);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
    // A shuffle in which no element keeps its place (a single cycle).
    template <typename T> static void RandomizaArray(std::vector<T>& array) {
        for (int i = static_cast<int>(array.size()) - 1; i >= 1; --i) {
            int j = Engine::Random::Range(0, i);
            std::swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(j)]);
        }
    }
    static void RandomizaPosicoesList(const std::vector<Engine::GameObject*>& objects);
    static void RandomizaProfundidade(const std::vector<Engine::GameObject*>& objects);
    // quantidade distinct integers from [min, max), or nothing when that many do not exist.
    static std::optional<std::vector<int>> NumerosSorteados(int quantidade, int min, int max);
    static std::vector<std::string>& OrdernaLista(std::vector<std::string>& list);
    static bool VerificaSePar(float value);
    static bool VerificaSeImpar(float value);
    static void PrefsToEncrypt(const std::string& key, const std::string& value);
    static void PrefsToBase64(const std::string& key, const std::string& value);
    static std::string StringFromBase64(const std::string& text);
    static void FecharAplicacao();
    static void InfoSystem();

    // The digest and encodings the store operations use.
    static std::string Md5Hex(const std::string& bytes);
    static std::string ToBase64(const std::string& bytes);
    static std::optional<std::string> FromBase64(const std::string& text);
};

} // namespace QOV_Class
