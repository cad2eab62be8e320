/*
 * Turns authored keyframes of different types into uniform tracks of four floats and reads values
 * back from them at a given time. The typed builder methods each convert their keys and hand them
 * to AddTrack, which sorts them, so that Sample can use a binary search. Events are kept in time
 * order as they are inserted, which lets a player walk them in firing order. The length is worked
 * out on request from keys and events unless one was set.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace eng {

// For keys 0.8 at 0 s and 1.0 at 0.25 s, t = 0.125 gives u = 0.5 and so 0.9. Times must be
// ascending and match values one to one, which AddTrack ensures.
AnimValue AnimTrack::Sample(float t) const {
  if (times.empty()) return {};
  if (t <= times.front()) return values.front();
  // With both ends handled, t lies strictly between the first and last times, so hi and lo below
  // are valid indices.
  if (t >= times.back()) return values.back();
  // First key strictly after t; the one before it is at or before t.
  size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  // Where two inner keys share a time, the search passes both and lo is the later one, so the
  // value jumps at that time.
  size_t lo = hi - 1;
  // Holds the earlier key's value until the next key's time is reached.
  if (property == AnimProperty::Active) return values[lo];
  float span = times[hi] - times[lo];
  float u = span > 0 ? (t - times[lo]) / span : 1.0f;
  AnimValue out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = Lerp(values[lo][i], values[hi][i], u);
  return out;
}

// The sort is stable so that keys with equal times keep the order they were given in, which
// decides the direction of a jump between them.
AnimationClip& AnimationClip::AddTrack(AnimTrack track, std::vector<std::pair<float, AnimValue>> keys) {
  std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [t, v] : keys) {
    track.times.push_back(t);
    track.values.push_back(v);
  }
  tracks_.push_back(std::move(track));
  return *this;
}

namespace {
AnimTrack MakeTrack(std::string path, AnimProperty property, TrackMode mode) {
  AnimTrack t;
  t.path = std::move(path);
  t.property = property;
  t.mode = mode;
  return t;
}
}  // namespace

AnimationClip& AnimationClip::Position(std::string path, std::vector<Keyframe<Vec3>> keys, TrackMode mode) {
  std::vector<std::pair<float, AnimValue>> k;
  for (auto& key : keys) k.push_back({key.time, {key.value.x, key.value.y, key.value.z, 0}});
  return AddTrack(MakeTrack(std::move(path), AnimProperty::LocalPosition, mode), std::move(k));
}

AnimationClip& AnimationClip::AnchoredPosition(std::string path, std::vector<Keyframe<Vec2>> keys, TrackMode mode) {
  std::vector<std::pair<float, AnimValue>> k;
  for (auto& key : keys) k.push_back({key.time, {key.value.x, key.value.y, 0, 0}});
  return AddTrack(MakeTrack(std::move(path), AnimProperty::AnchoredPosition, mode), std::move(k));
}

AnimationClip& AnimationClip::Scale(std::string path, std::vector<Keyframe<Vec3>> keys, TrackMode mode) {
  std::vector<std::pair<float, AnimValue>> k;
  for (auto& key : keys) k.push_back({key.time, {key.value.x, key.value.y, key.value.z, 0}});
  return AddTrack(MakeTrack(std::move(path), AnimProperty::LocalScale, mode), std::move(k));
}

AnimationClip& AnimationClip::Rotation(std::string path, std::vector<Keyframe<Vec3>> keys, TrackMode mode) {
  std::vector<std::pair<float, AnimValue>> k;
  for (auto& key : keys) k.push_back({key.time, {key.value.x, key.value.y, key.value.z, 0}});
  return AddTrack(MakeTrack(std::move(path), AnimProperty::LocalRotation, mode), std::move(k));
}

AnimationClip& AnimationClip::Tint(std::string path, std::vector<Keyframe<eng::Color>> keys, TrackMode mode) {
  std::vector<std::pair<float, AnimValue>> k;
  for (auto& key : keys) k.push_back({key.time, {key.value.r, key.value.g, key.value.b, key.value.a}});
  return AddTrack(MakeTrack(std::move(path), AnimProperty::Color, mode), std::move(k));
}

AnimationClip& AnimationClip::Alpha(std::string path, std::vector<Keyframe<float>> keys, TrackMode mode) {
  std::vector<std::pair<float, AnimValue>> k;
  for (auto& key : keys) k.push_back({key.time, {key.value, 0, 0, 0}});
  return AddTrack(MakeTrack(std::move(path), AnimProperty::Alpha, mode), std::move(k));
}

// Stores 1 or 0 in the first slot. The mode is fixed to Absolute because a flag has no meaningful
// offset or factor.
AnimationClip& AnimationClip::Active(std::string path, std::vector<Keyframe<bool>> keys) {
  std::vector<std::pair<float, AnimValue>> k;
  for (auto& key : keys) k.push_back({key.time, {key.value ? 1.0f : 0.0f, 0, 0, 0}});
  return AddTrack(MakeTrack(std::move(path), AnimProperty::Active, TrackMode::Absolute), std::move(k));
}

// A negative time becomes 0, so the event fires on entering the state. Inserting at the upper
// bound places it after events with the same time, so these fire in the order they were added.
AnimationClip& AnimationClip::Event(float time, std::string name, std::function<void(Animator&)> action) {
  AnimEventDef e{time < 0 ? 0 : time, std::move(name), std::move(action)};
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimEventDef& x) { return t < x.time; });
  events_.insert(at, std::move(e));
  return *this;
}

// A set length wins even when keys or events lie beyond it. Otherwise, a last key at 0.25 s and an
// event at 0.4 s give 0.4, and a clip with neither gives 0.
float AnimationClip::length() const {
  if (length_ >= 0) return length_;
  float len = 0;
  for (auto& t : tracks_)
    if (!t.times.empty()) len = std::max(len, t.times.back());
  for (auto& e : events_) len = std::max(len, e.time);
  return len;
}

}  // namespace eng
