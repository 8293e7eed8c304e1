// The row of stage points under the level's progress bar: its four edition templates and the
// StageScript that fills it (SA::Stages) and lights it (SA::ActivateNextStage).
#pragma once

#include "platform/math/Vector.h"

namespace eng {
class Transform;
}
class StageScript;

namespace content {

StageScript* BuildStageRow(eng::Transform* parent, eng::Vector2 position);

}  // namespace content
