#pragma once
// Registers the render module's components with their data fields, and its operations.
//
//   Camera          size, background
//   SpriteRenderer  sprite, color, flipX, flipY, sortingOrder, size [w, h], pixelsPerUnit, visible
//   LineRenderer    positions [[x, y(, z)], ...], startColor, endColor, startWidth, endWidth, worldSpace,
//                   sortingOrder
//   ParticleBurst   sprite, count, lifetime, speedMin, speedMax, angle, spread, gravity, startColor,
//                   endColor, size, sortingOrder, autoDestroy            op: ParticleBurst.Play
//   Canvas          resolution [w, h], sortingOrder
//   UIRect          anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta
//   UIText          text, fontSize, color, align ("left"|"center"|"right"),
//                   valign ("top"|"middle"|"bottom"), bold, richText, wrap
//   UIImage         sprite, color, fillAmount, raycastTarget
//   UIButton        interactable, onClick, onDown, onUp (operation lists), pressedTint, disabledTint
// Also registers the tag "MainCamera".

namespace engine {

class Registry;

void registerRender(Registry& registry);

}  // namespace engine
