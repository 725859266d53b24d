/*
 * Builds pooled interface images on demand and writes their colour, sprite, place and visibility.
 * The header's Show returns early for an unchanged piece, so Place runs only when something
 * differs, while HideFrom switches off leftovers and keeps their objects for reuse.
 */
#include "game/hud/MiniMapPieces.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

MiniMapPieces::Piece& MiniMapPieces::Take(engine::Transform& parent, size_t index) {
  // Growing may move the pieces, so a reference from an earlier Take must not be kept across this
  // call.
  if (pieces_.size() <= index) pieces_.resize(index + 1);
  Piece& p = pieces_[index];
  if (p.image) return p;
  auto& go = engine::GameObject::Create(name_, &parent);
  auto& rt = engine::RectTransform::Of(go);
  rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
  rt.pivot = {0.5f, 0.5f};
  auto& image = go.AddComponent<engine::Image>();
  image.raycastTarget = false;
  p = Piece{};
  p.image = &image;
  p.rect = &rt;
  p.color = image.color;
  return p;
}

void MiniMapPieces::Place(engine::Transform& parent, size_t index, const glm::vec4& color, const char* sprite,
                          glm::vec2 centre, glm::vec2 size, glm::vec2 dir, glm::vec2 along, glm::vec2 across,
                          float tolerance) {
  Piece& p = Take(parent, index);
  engine::Image& image = *p.image;
  if (p.color != color) image.color = p.color = color;
  if (p.sprite != sprite) {
    image.sprite = sprite;
    p.sprite = sprite;
  }
  // Tested again because a colour or sprite change alone also leads here. The cached values change
  // only with a write, so slow drift adds up: with a tolerance of 0.5, steps of 0.2 move the piece
  // on the third.
  glm::vec2 moved = glm::abs(centre - p.centre) + glm::abs(along - p.along) + glm::abs(across - p.across);
  if (!p.shown || moved.x + moved.y >= tolerance) {
    p.rect->anchoredPosition = centre;
    p.rect->sizeDelta = size;
    image.transform().SetLocalRotation(glm::angleAxis(std::atan2(dir.y, dir.x), glm::vec3(0, 0, 1)));
    p.centre = centre;
    p.along = along;
    p.across = across;
  }
  if (!p.shown) {
    image.gameObject().SetActive(true);
    p.shown = true;
  }
}

void MiniMapPieces::HideFrom(size_t used) {
  for (size_t i = used; i < pieces_.size(); ++i) {
    Piece& p = pieces_[i];
    if (!p.shown) continue;
    p.shown = false;
    if (p.image) p.image->gameObject().SetActive(false);
  }
}

}  // namespace game
