// The stages of a frame that other layers hook into (input, UI dispatch, services, drawing).
#pragma once

namespace engine {

enum class FrameStage { Input, Ui, Services, Draw };

}  // namespace engine
