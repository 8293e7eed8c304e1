// The feedback pieces of the game canvas, ready to place: the praise word, the fever banner,
// the plus-one pool, the score line and the revive countdown. Positions are canvas units
// from the centre of the 720 x 1280 reference canvas; the canvas work places them.
#pragma once

#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "world/CountdownScript.h"
#include "world/FeedbackScript.h"
#include "world/Plus1.h"
#include "world/ScoreScript.h"

namespace content {

FeedbackScript* BuildPraiseWord(eng::Transform* parent);
FeverFeedbackScript* BuildFeverBanner(eng::Transform* parent);
// The "+1" popup, stored inactive for the pool.
const eng::Template& PlusOneTemplate();
Plus1* BuildPlusOnePool(eng::Transform* parent);
// A holder with the label under it: the holder is what the score switch shows or hides.
ScoreScript* BuildScoreLine(eng::Transform* parent);
// Full-screen and inactive; the revive activates it.
CountdownScript* BuildCountdownPanel(eng::Transform* parent);

}  // namespace content
