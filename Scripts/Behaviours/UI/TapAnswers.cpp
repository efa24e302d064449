#include "Scripts/Behaviours/UI/TapAnswers.h"

#include "Scripts/Behaviours/UI/MicrophoneNotice.h"

#include "Scripts/Audio/AudioData.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Managers/ChatManager.h"

#include "platform/speech/SpeechService.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodTable.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cctype>

using Zandor::UI::Elements::TapAnswers;
ENGINE_COMPONENT(TapAnswers, "TapAnswers");

namespace Zandor::UI::Elements {

using Data::ItemQuestion;
using Managers::ChatManager;

namespace {

std::string Lower(std::string text) {
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Accepts(const ItemQuestion& question, const std::string& word) {
    const auto lower = Lower(word);
    return std::any_of(question.answers.begin(), question.answers.end(),
                       [&](const std::string& a) { return Lower(a) == lower; });
}

// Two questions whose pictures could both count as the answer make a choice no child can get wrong
// or right: each picture must be the answer to its own question only.
bool Distinct(const ItemQuestion& a, const ItemQuestion& b) {
    return !a.answers.empty() && !b.answers.empty() && !Accepts(a, b.answers.front()) &&
           !Accepts(b, a.answers.front());
}

std::shared_ptr<Data::ThemeQuestions> ThemeOf(const std::shared_ptr<ItemQuestion>& question) {
    auto* chat = ChatManager::Instance();
    if (!chat || !chat->gameDB) return nullptr;
    for (const auto* themes : {&chat->gameDB->GuessGame, &chat->gameDB->QuizGame})
        for (const auto& theme : *themes)
            if (theme && std::find(theme->items.begin(), theme->items.end(), question) != theme->items.end())
                return theme;
    return nullptr;
}

void SetShown(Engine::GameObject* object, bool show) {
    if (object && object->activeSelf() != show) object->SetActive(show);
}

} // namespace

bool TapAnswers::CanHear() {
    return SpeechService::Instance().EngineAvailable() && !MicrophoneNotice::MicrophoneRefused();
}

void TapAnswers::Fields(Engine::FieldVisitor& v) {
    v.Field("btnAnswerYes", btnAnswerYes);
    v.Field("btnAnswerNo", btnAnswerNo);
    v.Field("btnAnswerAny", btnAnswerAny);
    v.Field("picturesAnswer", picturesAnswer);
}

void TapAnswers::Methods(Engine::MethodTable& m) {
    m.Method("OnClickAnswerYes", [this] { OnClickAnswerYes(); });
    m.Method("OnClickAnswerNo", [this] { OnClickAnswerNo(); });
    m.Method("OnClickAnswerAny", [this] { OnClickAnswerAny(); });
    for (size_t i = 0; i < PictureCount; ++i)
        m.Method("OnClickAnswerPicture(" + std::to_string(i + 1) + ")", [this, i] { OnClickAnswerPicture(i); });
}

// The buttons follow what the chat manager waits for, so that they come and go with every way
// a question opens and closes (answered, failed too often, cancelled) without its knowing them.
void TapAnswers::LateUpdate() {
    auto* chat = ChatManager::Instance();
    bool yes = false, no = false, any = false;
    bool pictures = false;
    if (chat) {
        if (chat->standbyChecking) {
            yes = no = true;
        } else if (chat->selectedInfo) {
            for (const auto& option : chat->selectedInfo->options) {
                const auto text = Lower(option.text);
                yes = yes || text == ChatManager::CodeYES;
                no = no || text == ChatManager::CodeNO;
                any = any || text == ChatManager::CodeOpenAnswer;
            }
        } else if (const auto& question = chat->selectedQuestion) {
            // While the pet waits for the answer: not while it asks, cheers or names the answer.
            pictures = chat->minigameAnswerOpen && chat->tryCounter < chat->maxGuessTries &&
                       (chat->tryCounter > 0 || !CanHear());
            if (pictures && laidOutFor != question) pictures = LayOutPictures(question);
        }
    }
    // Laid out afresh for the question's next game: the log then names the pictures again.
    if (!chat || !chat->selectedQuestion) laidOutFor.reset();
    SetShown(btnAnswerYes, yes);
    SetShown(btnAnswerNo, no);
    SetShown(btnAnswerAny, any);
    ShowPictures(pictures);
}

bool TapAnswers::LayOutPictures(const std::shared_ptr<ItemQuestion>& question) {
    laidOutFor = question;
    pictureWords.assign(picturesAnswer.size(), {});
    if (!question->picture || question->answers.empty() || picturesAnswer.empty()) return false;

    std::vector<std::shared_ptr<ItemQuestion>> shown{question};
    if (auto theme = ThemeOf(question)) {
        // The others of the theme in its own order, from the one after the question round to
        // the one before it, so that each question brings its own two neighbours.
        const auto& items = theme->items;
        const auto at = std::find(items.begin(), items.end(), question) - items.begin();
        for (size_t step = 1; step < items.size() && shown.size() < picturesAnswer.size(); ++step) {
            const auto& other = items[(static_cast<size_t>(at) + step) % items.size()];
            if (other && other->picture &&
                std::all_of(shown.begin(), shown.end(), [&](const auto& s) { return Distinct(*s, *other); }))
                shown.push_back(other);
        }
    }
    // Where the answer stands depends on the question, not on the game's random numbers, which
    // decide what the pet says and asks.
    size_t seed = 0;
    for (unsigned char c : question->id)
        seed += c;
    const auto right = static_cast<long>(seed % shown.size());
    const auto count = static_cast<long>(shown.size());
    std::rotate(shown.begin(), shown.begin() + (count - right) % count, shown.end());

    std::string order;
    for (size_t i = 0; i < picturesAnswer.size(); ++i) {
        auto* image = picturesAnswer[i];
        if (!image) continue;
        if (i < shown.size()) {
            image->sprite = shown[i]->picture;
            pictureWords[i] = shown[i]->answers.front();
        }
        order += (order.empty() ? "" : " ") + (i < shown.size() ? pictureWords[i] : std::string("-"));
    }
    if (auto* chat = ChatManager::Instance()) chat->Log("PictureAnswers " + question->answers.front() + " | " + order);
    return true;
}

void TapAnswers::ShowPictures(bool show) {
    for (size_t i = 0; i < picturesAnswer.size(); ++i)
        if (auto* image = picturesAnswer[i])
            SetShown(image->gameObject(), show && i < pictureWords.size() && !pictureWords[i].empty());
}

void TapAnswers::Answer(const std::string& words) {
    if (auto data = Trevam::Audio::AudioManager::Instance()->Data())
        Trevam::Audio::AudioManager::Instance()->Play(data->SFXClick.audio, 0);
    if (auto* chat = ChatManager::Instance()) chat->OnTappedAnswer(words);
}

void TapAnswers::OnClickAnswerYes() {
    auto* chat = ChatManager::Instance();
    Answer(chat && !chat->AnswersYes.empty() ? chat->AnswersYes.front() : ChatManager::CodeYES);
}

void TapAnswers::OnClickAnswerNo() {
    auto* chat = ChatManager::Instance();
    Answer(chat && !chat->AnswersNo.empty() ? chat->AnswersNo.front() : ChatManager::CodeNO);
}

// Any answer at all: no word a yes or a no would take.
void TapAnswers::OnClickAnswerAny() {
    Answer(ChatManager::CodeOpenAnswer);
}

void TapAnswers::OnClickAnswerPicture(size_t index) {
    if (index >= pictureWords.size() || pictureWords[index].empty()) return;
    Answer(pictureWords[index]);
}

} // namespace Zandor::UI::Elements
