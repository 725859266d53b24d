#pragma once
#include <string>

namespace engine {
class GameObject;
class Transform;
class Scene;
}  // namespace engine

namespace game::online {

class CanvasInbox;
class OrnId;
class GoogleConnector;
class AppleConnector;
class OrnConnector;

// Builders of the online screens' widgets, for the scenes that show them (start-up, username,
// the lobby's inbox and account-link panels). Each returns the controlling component, wired.

// A full-screen canvas root named `name`.
engine::GameObject& BuildCanvas(const std::string& name, int sortOrder = 0);
// The inbox window (hidden) under `parent`: "CanvasInbox/window/..." with rows and detail view.
CanvasInbox& BuildInboxWindow(engine::Transform& parent);
// The email-ID sign-in window (all panels hidden) under `parent`, named "OrnId".
OrnId& BuildOrnIdWindow(engine::Transform& parent);
// The three link buttons with their indicators under `parent`: "Google", "Apple", "EmailId".
// Build the email-ID window first and pass it.
GoogleConnector& BuildGoogleConnector(engine::Transform& parent);
AppleConnector& BuildAppleConnector(engine::Transform& parent);
OrnConnector& BuildOrnConnector(engine::Transform& parent, OrnId& window);

}  // namespace game::online
