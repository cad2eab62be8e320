/*
 * Looks up a graphic's rectangle and canvas on demand and mixes its drawn colour, leaving the
 * group alpha out of that mix.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

Color Graphic::DrawColor(const DrawContext&) const { return color_ * tint_; }

}  // namespace eng
