// The pack's Guess and Quiz questions carry what their staging needs: an object that can be
// shown in the balloon and painted as a silhouette, and a sound for the pet to listen to.
#include "ChatGamesFixture.h"

#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"

#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace {

using PackContent = ChatGamesFixture;

TEST_F(PackContent, EveryQuestionHasWhatItsStagingNeeds) {
    auto games = Trevam::Data::DataManager::Instance().Get<Trevam::Data::GameData>();
    ASSERT_TRUE(games);
    int staged = 0;
    for (const auto* list : {&games->GuessGame, &games->QuizGame}) {
        for (const auto& theme : *list) {
            for (const auto& question : theme->items) {
                SCOPED_TRACE(theme->id + "/" + question->id);
                ASSERT_TRUE(question->clipQuestion);
                EXPECT_GT(question->clipQuestion->Length(), 0);
                ASSERT_TRUE(question->clipAnswer) << "every pack question is answered aloud";
                EXPECT_FALSE(question->answers.empty());
                if (question->type == QuestionType::ShowObjAfter) {
                    ASSERT_TRUE(question->clipQuestionAux);
                    EXPECT_GT(question->clipQuestionAux->Length(), 0);
                }
                if (question->type == QuestionType::Standard) continue;
                ++staged;
                ASSERT_TRUE(question->prefabObj);
                auto* copy = Engine::GameObject::Instantiate(*question->prefabObj);
                ASSERT_TRUE(copy);
                // The first picture is the one the balloon paints black and back.
                auto* picture = copy->GetComponentInChildren<Engine::Image>(true);
                ASSERT_TRUE(picture);
                EXPECT_TRUE(picture->sprite);
                Engine::GameObject::Destroy(copy);
            }
        }
    }
    EXPECT_GT(staged, 0);
}

} // namespace
