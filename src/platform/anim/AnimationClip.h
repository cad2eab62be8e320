// Authored animation clips: tracks of keyframes over time that move, scale,
// turn, tint, fade and show or hide an object or objects below it, plus
// events at given times. Clips are plain data; an AnimatorController keeps
// them immutable and shared between animators.
//
//   AnimationClip open;
//   open.Scale("AnimationHolder", {{0.f, {0.8f, 0.8f, 1}}, {0.25f, {1, 1, 1}}})
//       .Alpha("", {{0.f, 0.f}, {0.25f, 1.f}})
//       .Event(0.25f, "Opened");
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class Animator;

/// What a track animates on its target object.
enum class AnimProperty {
  Active,            ///< the target's active-self flag; stepped (no blending)
  LocalPosition,     ///< Transform local position (x, y, z)
  AnchoredPosition,  ///< RectTransform anchored position (x, y); on a plain Transform, local x and y
  LocalScale,        ///< local scale (x, y, z)
  LocalRotation,     ///< local Euler angles in degrees (x, y, z), interpolated per angle
  Color,             ///< colour (r, g, b, a) of the target's Graphic
  Alpha,             ///< the alpha of the target's CanvasGroup (fading all below it) when it
                     ///< has one, else only the alpha of its Graphic
};

/// How a track's values combine with the authored value of its property
/// (captured when the animator first wakes).
enum class TrackMode {
  Absolute,  ///< the keys are the values
  Relative,  ///< offsets for positions and rotations; factors for scale, colour and alpha
};

/// One keyframe: a time in seconds from the start of the clip and a value.
template <class V>
struct Keyframe {
  float time = 0;
  V value{};
};

/// A property value as up to four floats (position x y z, colour r g b a,
/// alpha and active in [0]).
using AnimValue = std::array<float, 4>;

struct AnimTrack {
  /// Target below the animator's object ("Body/Header"; "" is the object itself).
  std::string path;
  AnimProperty property = AnimProperty::LocalPosition;
  TrackMode mode = TrackMode::Absolute;
  std::vector<float> times;       ///< ascending
  std::vector<AnimValue> values;  ///< one per time

  /// Linear between keys (stepped for Active); before the first key the first
  /// value, after the last the last value.
  AnimValue Sample(float t) const;
};

/// An event of a clip: at `time` the animator calls `action` (when set) and
/// then the listeners of its OnEvent(name).
struct AnimEventDef {
  float time = 0;
  std::string name;
  std::function<void(Animator&)> action;
};

class AnimationClip {
 public:
  AnimationClip() = default;

  // --- Tracks (keys may be given in any order; they are sorted by time) ----
  AnimationClip& Position(std::string path, std::vector<Keyframe<Vec3>> keys, TrackMode mode = TrackMode::Absolute);
  AnimationClip& AnchoredPosition(std::string path, std::vector<Keyframe<Vec2>> keys,
                                  TrackMode mode = TrackMode::Absolute);
  AnimationClip& Scale(std::string path, std::vector<Keyframe<Vec3>> keys, TrackMode mode = TrackMode::Absolute);
  /// Euler angles in degrees; 0 to 360 on z is one full turn.
  AnimationClip& Rotation(std::string path, std::vector<Keyframe<Vec3>> keys, TrackMode mode = TrackMode::Absolute);
  AnimationClip& Tint(std::string path, std::vector<Keyframe<eng::Color>> keys, TrackMode mode = TrackMode::Absolute);
  AnimationClip& Alpha(std::string path, std::vector<Keyframe<float>> keys, TrackMode mode = TrackMode::Absolute);
  AnimationClip& Active(std::string path, std::vector<Keyframe<bool>> keys);

  /// An event at `time` seconds; fires exactly once per pass of the clip.
  AnimationClip& Event(float time, std::string name, std::function<void(Animator&)> action = {});

  /// Loop (start again after the end) or hold the last values (the default).
  AnimationClip& Loop(bool loop = true) {
    loop_ = loop;
    return *this;
  }
  /// Length in seconds; by default the time of the last key or event.
  AnimationClip& Length(float seconds) {
    length_ = seconds;
    return *this;
  }

  bool loop() const { return loop_; }
  float length() const;
  const std::vector<AnimTrack>& tracks() const { return tracks_; }
  /// Sorted by time.
  const std::vector<AnimEventDef>& events() const { return events_; }

 private:
  AnimationClip& AddTrack(AnimTrack track, std::vector<std::pair<float, AnimValue>> keys);

  std::vector<AnimTrack> tracks_;
  std::vector<AnimEventDef> events_;
  bool loop_ = false;
  float length_ = -1;  // < 0: derived
};

}  // namespace eng
