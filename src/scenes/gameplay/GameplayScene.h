#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace scenes {

// The drive's scene "Gameplay": the gameplay controller with its HUD, result windows, tutorial
// hints, driving controls, settings window, fuel window, passenger timers, follow camera, minimap,
// driver figure and the start of the map's traffic; the route's map is loaded next to it by the controller. With --autopilot the
// autopilot drives. Object paths beyond the HUD's and the controls' own:
//   Gameplay (GameManager, TimerManager, DriveResults[, Autopilot])
//   Gameplay/VehicleCamera, Gameplay/MiniMap, Gameplay/DriverWalk, Gameplay/Traffic
//   CanvasHUD/WindowFuelStation/..., CanvasSettings/... (opened by CanvasHUD/HUD/btnSetting)
void BuildGameplayScene(engine::Scene& scene);

// Registers "Gameplay" and "GameplayReloader".
void RegisterGameplayScenes();

}  // namespace scenes
