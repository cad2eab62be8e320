// Small steps every salon controller takes on its panel and its effects:
// the item list scrolled back to its start after a fill, the category
// highlights cleared, and the particle effects played.
#pragma once

namespace eng {
class GameObject;
}

namespace game {

/// Sets the scroll view two levels above a list's content (content <
/// "Viewport" < scroll view) to the normalised position (1, 1). Null or a
/// missing scroll view: nothing.
void ScrollListToStart(eng::GameObject* listContent);

/// Hides the child "Selected" of every category button under
/// `categoryContent`.
void HideCategoryHighlights(eng::GameObject* categoryContent);

/// Plays the object's own particle effect, when it has one.
void PlayParticles(eng::GameObject* effect);

/// The salons' big effect: every child's particle effect, then the object's
/// animator rebound and its state "Particle" played from the start.
void PlayFullParticle(eng::GameObject* effect);

}  // namespace game
