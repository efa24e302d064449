// Every declaration of the main scene's managers, the pet, the HUD and the main room, included
// together so that a header that stops compiling on its own, or clashes with another, shows here.
#include "Scripts/Audio/AudioChannelController.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Behaviours/Rooms/MainRoomBehaviour.h"
#include "Scripts/Behaviours/UI/LevelBar.h"
#include "Scripts/Behaviours/UI/TrophyElement.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"
#include "Scripts/Others/BaloonBehaviour.h"
#include "Scripts/Pet/PetBehaviour.h"
#include "Scripts/Pet/StatusBar.h"
#include "Scripts/Utils/BackButtonBehaviour.h"
#include "Scripts/Utils/DialogueTreeOwner.h"
#include "Scripts/Utils/LoadingObj.h"
#include "Scripts/Utils/ObjShowcase.h"
#include "Scripts/Utils/SplashScreen.h"

#include <gtest/gtest.h>

TEST(Headers, Compile) {
    SUCCEED();
}
