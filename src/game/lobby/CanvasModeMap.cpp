/*
 * Builds and runs the lobby window where the player picks a play mode and a route. Build lays out
 * the widgets and hands them over through Bind; the first OnEnable then wires the buttons and
 * fills the list. A choice is written to LobbySession and announced with ProfileChanged, while the
 * look of the rows comes from the save's open level. The play mode decides what a tap on a row
 * does, so switching to career or free rebuilds the list. Rows carry their route id in their
 * object name and their labels by child position, and painting and relabelling both rely on that.
 */
#include "game/lobby/CanvasModeMap.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "game/data/save/PlayerSave.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/OnlineState.h"
#include "game/data/Pool.h"
#include "game/data/catalog/Database.h"
#include "game/lobby/LobbySession.h"
#include "game/lobby/RouteFigures.h"
#include "game/ui/Audio2D.h"
#include "game/ui/CatalogText.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

namespace {

// Without a GlobalUI in the context the message is dropped.
void Toast(const std::string& text) {
  if (GlobalUI* ui = GlobalUI::In(engine::World::Get().context())) ui->ShowToast(text);
}

// Gives 0 while no save data is loaded, which leaves every row locked because route ids start at
// 1.
int OpenLevel() { return engine::World::Get().context().Get<PlayerSave>().data() ? engine::World::Get().context().Get<PlayerSave>().data()->user.openLevel : 0; }

// Null means either that there is no Database or that the id is not in it, so callers have to
// check.
const Route* FindRoute(int id) { return Database::In(engine::World::Get().context()) ? Database::In(engine::World::Get().context())->routeById.Find(id) : nullptr; }

constexpr glm::vec4 kLockedCol{0.22f, 0.24f, 0.29f, 1.0f};

// The inks of a row's labels: light ones on the dark rows, dark ones on the highlight. Each keeps
// 4.5:1 or more against its background, also while the row is held and its tint darkens it.
struct RowInk {
  // day and night are alternatives for the same label, child 4; the route decides which one is
  // used.
  glm::vec4 text, figures, day, night;
};
constexpr RowInk kInkOnDark{
    Widgets::kWhite, {0.82f, 0.85f, 0.90f, 1.0f}, {1.0f, 0.86f, 0.42f, 1.0f}, {0.74f, 0.83f, 1.0f, 1.0f}};
constexpr RowInk kInkOnHighlight{
    {0.10f, 0.11f, 0.14f, 1.0f}, {0.16f, 0.16f, 0.18f, 1.0f}, {0.30f, 0.13f, 0.0f, 1.0f}, {0.06f, 0.12f, 0.42f, 1.0f}};

// A missing child or one without a Text is skipped, so a row template with fewer labels still
// works.
void Ink(engine::Transform& row, int child, const glm::vec4& color) {
  if (row.childCount() <= child) return;
  if (auto* label = row.GetChild(child)->gameObject().GetComponent<engine::Text>()) label->color = color;
}

// One row of the route list: the caption, the lock (child 1), the route's name (child 2), its
// figures (child 3) and its day or night mark (child 4).
engine::GameObject& RouteRow(engine::Scene&, engine::Transform* parent) {
  // The order in which the children are made here is their index for Ink, LabelRow and
  // PopulateRoute. A new child belongs after "time", or those indices have to change with it.
  engine::Image& back = Widgets::Box("route", *parent, {0, 0}, {960, 100}, kLockedCol, "rounded");
  back.gameObject().AddComponent<engine::Button>();
  engine::Text& caption = Widgets::Label("text", back.transform(), {-310, 20}, {280, 56}, "", 38.0f);
  caption.bold = true;
  caption.alignment = engine::TextAnchor::MiddleLeft;
  // The icon takes no raycasts, so it does not catch a tap meant for the row beneath it.
  Widgets::Box("lock", back.transform(), {420, -4}, {56, 56}, Widgets::kWhite, "icon_lock").raycastTarget = false;
  engine::Text& name = Widgets::Label("name", back.transform(), {100, 20}, {500, 56}, "", 28.0f);
  name.alignment = engine::TextAnchor::MiddleLeft;
  engine::Text& figures = Widgets::Label("figures", back.transform(), {-30, -26}, {840, 40}, "", 24.0f);
  figures.alignment = engine::TextAnchor::MiddleLeft;
  engine::Text& time = Widgets::Label("time", back.transform(), {420, 30}, {110, 36}, "", 24.0f);
  time.bold = true;
  return back.gameObject();
}

// Rounds to one decimal, so 12.34 becomes "12.3".
std::string Km(float km) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(km));
  return text;
}

}  // namespace

CanvasModeMap::CanvasModeMap() = default;
CanvasModeMap::CanvasModeMap(Def def) : def_(def) {}

// Has to run before the first OnEnable, since the listeners are attached to whatever parts are
// bound at that moment.
void CanvasModeMap::Bind(Parts parts) { parts_ = std::move(parts); }

// The flag is set once and not cleared here, so a later enable cannot attach the listeners a
// second time.
void CanvasModeMap::OnEnable() {
  if (wired_) return;
  wired_ = true;
  InitUI();
  PopulateRoute();
}

void CanvasModeMap::ShowMainContainer() {
  if (parts_.mainContainer) parts_.mainContainer->SetActive(true);
}

// The caption's ink is picked by comparing the colour exactly with def_.selectedTint, so callers
// pass one of the two def_ tints. Any other colour gets the light ink.
void CanvasModeMap::Tint(engine::Button* button, const glm::vec4& color) {
  if (!button) return;
  if (engine::Graphic* g = button->targetGraphic()) g->color = color;
  // A mode button's caption reads dark on the highlight, light on the rest.
  if (auto* caption = button->gameObject().GetComponentInChildren<engine::Text>(true))
    caption->color = color == def_.selectedTint ? kInkOnHighlight.text : kInkOnDark.text;
}

// Paints a row from three inputs: the id in its name, the current open level and the highlight
// flag. It can be called again at any time, but only after the row has been named.
void CanvasModeMap::MarkRow(engine::Button* row, bool highlighted) {
  if (!row) return;
  engine::GameObject& go = row->gameObject();
  // Skips the five letters of "route", so "route12" gives 12.
  const int id = std::atoi(go.name().c_str() + 5);
  const bool locked = id > OpenLevel();
  // Locked wins over highlighted. With open level 3, row 4 keeps the locked colour and the light
  // inks even if it is passed as highlighted.
  const glm::vec4 background = locked ? kLockedCol : highlighted ? def_.selectedTint : def_.unselectedTint;
  if (engine::Graphic* g = row->targetGraphic()) g->color = background;
  const RowInk& ink = !locked && highlighted ? kInkOnHighlight : kInkOnDark;
  const Route* route = FindRoute(id);
  engine::Transform& t = go.transform();
  Ink(t, 0, ink.text);
  Ink(t, 2, ink.text);
  Ink(t, 3, ink.figures);
  // An id without a route falls back to the day ink.
  Ink(t, 4, route && route->IsNight() ? ink.night : ink.day);
}

void CanvasModeMap::InitUI() {
  Tint(parts_.btnCareer.get(), def_.selectedTint);
  if (parts_.btnCareer) parts_.btnCareer->onClick.AddListener([this] { OnCareer(); });
  if (parts_.btnFree) parts_.btnFree->onClick.AddListener([this] { OnFree(); });
  if (parts_.btnRoam) parts_.btnRoam->onClick.AddListener([this] { OnRoam(); });
  // The roam panel has no start logic of its own; its click is passed on to start_. The pointer is
  // checked at the click, not here, so it need not be set when the listeners are attached.
  if (parts_.btnStartRoam)
    parts_.btnStartRoam->onClick.AddListener([this] {
      if (start_) start_->onClick.Invoke();
    });
  if (parts_.btnClose)
    parts_.btnClose->onClick.AddListener([this] {
      if (parts_.mainContainer) parts_.mainContainer->SetActive(false);
    });
}

// Also plays the click sound, so the mode handlers that call it do not play one themselves.
void CanvasModeMap::UnselectAll() {
  Tint(parts_.btnCareer.get(), def_.unselectedTint);
  Tint(parts_.btnFree.get(), def_.unselectedTint);
  Tint(parts_.btnRoam.get(), def_.unselectedTint);
  if (auto* audio = Audio2D::In(context())) audio->Play("click1");
}

void CanvasModeMap::OnCareer() { ChooseListedMode(parts_.btnCareer.get(), 1); }
void CanvasModeMap::OnFree() { ChooseListedMode(parts_.btnFree.get(), 2); }

// The order matters: PopulateRoute reads the play mode back from the session to choose each row's
// listener, so the mode must be stored first.
void CanvasModeMap::ChooseListedMode(engine::Button* button, int mode) {
  UnselectAll();
  Tint(button, def_.selectedTint);
  LobbySession::In(context()).SetPlayMode(mode);
  // Changing mode resets the route to the newest open one, the same row PopulateRoute highlights.
  // If it cannot be found, the session keeps its former route but the mode still changes.
  if (const Route* route = FindRoute(OpenLevel())) {
    LobbySession::In(context()).SetRoute(route);
  } else {
    Pool::LogError("CanvasModeMap:105 - RouteById not found key");
  }
  OnlineState::In(context()).ProfileChanged();
  PopulateRoute();
  ShowRoamPanel(false);
}

void CanvasModeMap::OnRoam() {
  // Looked up before anything is touched, so the early return leaves tints, mode and route in
  // agreement.
  const Route* roam = FindRoute(kRoamRoute);
  if (!roam) {
    // Without the roam route there is nothing to drive; the choice stays as it was.
    Pool::LogError("CanvasModeMap:120 - RouteById not found key " + std::to_string(kRoamRoute));
    return;
  }
  UnselectAll();
  Tint(parts_.btnRoam.get(), def_.selectedTint);
  LobbySession::In(context()).SetPlayMode(3);
  LobbySession::In(context()).SetRoute(roam);
  OnlineState::In(context()).ProfileChanged();
  ShowRoamPanel(true);
}

// The two panels occupy the same place and size in the window, so exactly one of them is shown at
// a time.
void CanvasModeMap::ShowRoamPanel(bool show) {
  if (parts_.routeWindow) parts_.routeWindow->SetActive(!show);
  if (parts_.roamPanel) parts_.roamPanel->SetActive(show);
}

// The component sits on the root, which Build leaves active while mainContainer is hidden, so this
// can run with the window closed. The visibility checks keep the keys from scrolling a closed
// window or the list hidden behind the roam panel.
void CanvasModeMap::Update() {
  // The page keys move the list a view at a time; the arrows already walk its rows.
  const bool pageUp = engine::Input::GetKeyDown(engine::KeyCode::PageUp);
  const bool pageDown = engine::Input::GetKeyDown(engine::KeyCode::PageDown);
  if (!pageUp && !pageDown) return;
  if (!parts_.mainContainer || !parts_.mainContainer->activeInHierarchy() || !parts_.scrollView ||
      !parts_.scrollView->activeInHierarchy())
    return;
  auto* scroll = parts_.scrollView->GetComponent<engine::ScrollRect>();
  if (!scroll) return;
  if (pageUp) scroll->ScrollViews(1.0f);
  if (pageDown) scroll->ScrollViews(-1.0f);
}

// Wired only to unlocked rows in free mode. Every row is repainted, which clears the previous
// highlight without having to remember which row held it.
void CanvasModeMap::OnRoute(int id, engine::Button& tapped) {
  for (auto& b : routeButtons_) MarkRow(b.get(), b.get() == &tapped);
  if (const Route* route = FindRoute(id)) {
    LobbySession::In(context()).SetRoute(route);
    OnlineState::In(context()).ProfileChanged();
    if (auto* audio = Audio2D::In(context())) audio->Play("click1");
  } else {
    Pool::LogError("CanvasModeMap:76 - RouteById not found key");
  }
}

// Writes words only, no colours or listeners, so it serves both new rows and a change of language.
// An unknown route leaves the caption with its number and blanks the other labels.
void CanvasModeMap::LabelRow(engine::GameObject& row, int id) {
  const Route* route = FindRoute(id);
  // Relies on the caption being child 0, the first Text found in the row.
  if (auto* label = row.GetComponentInChildren<engine::Text>(true))
    label->text = I18n::Fields["route"] + " " + std::to_string(id);
  if (row.transform().childCount() > 2) {
    if (auto* name = row.transform().GetChild(2)->gameObject().GetComponent<engine::Text>())
      name->text = route ? CatalogText::RouteName(*route) : "";
  }
  // One check covers both children, 3 and 4.
  if (row.transform().childCount() > 4) {
    auto* figures = row.transform().GetChild(3)->gameObject().GetComponent<engine::Text>();
    auto* time = row.transform().GetChild(4)->gameObject().GetComponent<engine::Text>();
    std::optional<RouteFigures> f = route ? RouteFigures::Of(*route) : std::nullopt;
    if (figures)
      figures->text = f ? Km(f->lengthKm) + " " + I18n::Fields["route.km"] + "   " + I18n::Fields["route.target"] +
                              " " + NumberFormat::N0(f->incomeTarget) + "   " + NumberFormat::N0(f->riders) + " " +
                              I18n::Fields["route.riders"]
                        : "";
    if (time) time->text = route ? I18n::Fields[route->IsNight() ? "route.night" : "route.day"] : "";
  }
}

void CanvasModeMap::OnLanguageChanged() {
  // The rows stay as they are (focus, tints, taps); only their words change.
  if (!parts_.routeContainer) return;
  engine::Transform& container = parts_.routeContainer->transform();
  // Starts at 1 because child 0 is the hidden template.
  for (int i = 1; i < container.childCount(); ++i) {
    engine::GameObject& row = container.GetChild(i)->gameObject();
    const std::string& name = row.name();
    // Inactive rows are those PopulateRoute has hidden and which are waiting to be destroyed.
    if (row.activeSelf() && name.rfind("route", 0) == 0) LabelRow(row, std::atoi(name.c_str() + 5));
  }
}

// Replaces all rows with new ones for ids 1 to kRouteCount. With open level 3, rows 1 to 3 are
// unlocked, row 3 is highlighted, and the rest are locked.
void CanvasModeMap::PopulateRoute() {
  routeButtons_.clear();
  if (!parts_.routeContainer || !parts_.routeTemplate) return;
  engine::Transform& container = parts_.routeContainer->transform();
  // Stops at 1 to keep the template in its place.
  for (int i = container.childCount() - 1; i >= 1; --i) {
    // Gone at the end of the frame; hidden now so the list lays out and answers taps without it.
    engine::GameObject& old = container.GetChild(i)->gameObject();
    old.SetActive(false);
    engine::Destroy(old);
  }
  if (parts_.scrollView) parts_.scrollView->SetActive(false);
  int openLevel = OpenLevel();
  for (int id = 1; id <= kRouteCount; ++id) {
    engine::GameObject& row = engine::Instantiate(parts_.routeTemplate, &container);
    // The name has to be set before MarkRow, which reads the id from it.
    row.SetName("route" + std::to_string(id));
    auto* button = row.GetComponent<engine::Button>();
    LabelRow(row, id);
    if (openLevel >= id) {
      // The lock is scaled to nothing rather than removed, so the labels after it keep their child
      // indices.
      if (row.transform().childCount() > 1) row.transform().GetChild(1)->SetLocalScale(glm::vec3(0.0f));
      if (LobbySession::In(context()).playMode() == 2 && button) {
        engine::Ref<engine::Button> tapped(button);
        button->onClick.AddListener([this, id, tapped] {
          // The button may be gone by the time the listener runs, hence the Ref and the check.
          if (tapped) OnRoute(id, *tapped);
        });
      } else if (LobbySession::In(context()).playMode() == 1 && button && id != openLevel) {
        // A tap that changes nothing says why, and where to go instead.
        button->onClick.AddListener([] { Toast(I18n::Fields["route.career_only"]); });
      }
    } else if (button) {
      // Names the route before this one: a tap on locked row 5 ends in "4.".
      button->onClick.AddListener([id] { Toast(I18n::Fields["route.locked"] + " " + std::to_string(id - 1) + "."); });
    }
    MarkRow(button, openLevel == id);
    // A row without a Button adds a null entry; MarkRow ignores those.
    routeButtons_.emplace_back(button);
    row.SetActive(true);
  }
  // The height is a constant, not measured from the rows. Ten rows of 100 with spacing 6 and top
  // padding 8 take 8 + 1000 + 54 = 1062, so a change to the row size, the spacing or kRouteCount
  // calls for a new kContainerHeight.
  parts_.routeContainer->SetSizeWithCurrentAnchors(1, kContainerHeight);
  if (parts_.scrollView) parts_.scrollView->SetActive(true);
}

// Creates the window closed under the given parent and returns the component with its parts bound.
CanvasModeMap& CanvasModeMap::Build(engine::Transform& parent) {
  engine::GameObject& root = Widgets::Full("CanvasModeMap", parent);
  auto& map = root.AddComponent<CanvasModeMap>();
  Parts parts;
  engine::GameObject& main = Widgets::Full("mainContainer", root.transform());
  parts.mainContainer = &main;
  Widgets::Cover("dim", main.transform(), Widgets::kDim);
  engine::Image& panel = Widgets::Box("panel", main.transform(), {0, -20}, {1560, 900}, Widgets::kWindow, "rounded");
  Widgets::Label("title", panel.transform(), {0, 390}, {900, 80}, "lobby.choose_mode", 50.0f)
      .gameObject()
      .AddComponent<I18nTextTranslator>("lobby.choose_mode");

  // field points into the local parts, so the loop below can store each button as it makes it.
  struct Mode {
    const char* name;
    const char* key;
    float y;
    engine::Ref<engine::Button>* field;
  };
  const Mode modes[] = {{"btnCareer", "mode.career", 220, &parts.btnCareer},
                        {"btnFree", "mode.free", 70, &parts.btnFree},
                        {"btnRoam", "mode.roam", -80, &parts.btnRoam}};
  for (const Mode& m : modes) {
    engine::Text* caption = nullptr;
    engine::Button& b = Widgets::CaptionButton(m.name, panel.transform(), {-560, m.y}, {360, 130}, m.key, &caption);
    // All three start unselected; InitUI later tints the career button.
    b.targetGraphic()->color = map.def_.unselectedTint;
    caption->color = Widgets::kWhite;
    caption->gameObject().AddComponent<I18nTextTranslator>(m.key);
    *m.field = &b;
  }
  engine::Button& close = Widgets::CaptionButton("btnClose", panel.transform(), {710, 380}, {100, 100}, "");
  Widgets::Box("icon", close.transform(), {0, 0}, {56, 56}, Widgets::kWhite, "icon_close").raycastTarget = false;
  parts.btnClose = &close;

  engine::GameObject& routes = engine::GameObject::Create("routeWindow", &panel.transform());
  engine::RectTransform::Of(routes).anchoredPosition = {190, -40};
  engine::RectTransform::Of(routes).sizeDelta = {1040, 760};
  parts.routeWindow = &routes;
  engine::Image& view = Widgets::Box("scrollView", routes.transform(), {0, 0}, {1000, 740}, {0, 0, 0, 0.25f}, "");
  view.gameObject().AddComponent<engine::Mask>();
  auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  parts.scrollView = &view.gameObject();
  engine::GameObject& content = engine::GameObject::Create("routeContainer", &view.transform());
  auto& contentRect = engine::RectTransform::Of(content);
  // Anchored across the top edge with the pivot there too, so the content is as wide as the view
  // and extends downwards from its top.
  contentRect.anchorMin = {0.0f, 1.0f};
  contentRect.anchorMax = {1.0f, 1.0f};
  contentRect.pivot = {0.5f, 1.0f};
  contentRect.sizeDelta = {0.0f, kContainerHeight};
  auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
  layout.spacing = 6.0f;
  // 20 on each side of the 1000 wide view leaves 960, the width of a row.
  layout.padding.left = layout.padding.right = 20.0f;
  layout.padding.top = 8.0f;
  // Holds child index 0, which the loops over the rows skip. The rows themselves come from the
  // RouteRow function, not from this object.
  engine::GameObject& fixed = engine::GameObject::Create("template", &content.transform());
  fixed.SetActive(false);
  scroll.content = &contentRect;
  parts.routeContainer = &contentRect;
  parts.routeTemplate = RouteRow;
  engine::GameObject& roam = engine::GameObject::Create("roamPanel", &panel.transform());
  engine::RectTransform::Of(roam).anchoredPosition = {190, -40};
  engine::RectTransform::Of(roam).sizeDelta = {1040, 760};
  parts.roamPanel = &roam;
  Widgets::Label("about", roam.transform(), {0, 120}, {900, 200}, "route.roam_about", 36.0f)
      .gameObject()
      .AddComponent<I18nTextTranslator>("route.roam_about");
  engine::Text* startCaption = nullptr;
  engine::Button& start =
      Widgets::CaptionButton("btnStart", roam.transform(), {0, -140}, {360, 130}, "lobby.start", &startCaption);
  startCaption->gameObject().AddComponent<I18nTextTranslator>("lobby.start");
  parts.btnStartRoam = &start;
  roam.SetActive(false);
  // Only the inner container is hidden. The root stays active so that OnEnable can wire the window
  // before ShowMainContainer first opens it.
  main.SetActive(false);
  map.Bind(std::move(parts));
  return map;
}

}  // namespace game::lobby
