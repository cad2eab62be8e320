/*
 * Turns small option structs into clips and complete controllers for common panel animations. Each
 * function authors its clips with relative tracks, adds "Idle" first so that it becomes the
 * default state, and returns the built result. Pop-ups and lists change state through parameters,
 * while the curtain and loading panel have no transitions and move only when a state is played by
 * name.
 */
#include "platform/anim/AnimatorPresets.h"

namespace eng {

std::shared_ptr<const AnimatorController> PopUpOpenCloseController(const PopUpAnimDef& def) {
  const float s = def.fromScale;
  AnimationClip open, close;
  // With the default factor 0.8, a panel authored at scale 2 grows from 1.6 to 2.
  open.Scale(def.scalePath, {{0, {s, s, 1}}, {def.openSeconds, {1, 1, 1}}}, TrackMode::Relative);
  close.Scale(def.scalePath, {{0, {1, 1, 1}}, {def.closeSeconds, {s, s, 1}}}, TrackMode::Relative);
  for (auto& path : def.fadePaths) {
    open.Alpha(path, {{0, 0}, {def.openSeconds, 1}}, TrackMode::Relative);
    close.Alpha(path, {{0, 1}, {def.closeSeconds, 0}}, TrackMode::Relative);
  }
  AnimatorControllerDef c;
  c.Bool("IsOpen");
  c.State("Idle");
  c.State("Open").Clip(open);
  c.State("Close").Clip(close);
  c.Transition("Idle", "Open").WhenBool("IsOpen", true);
  // There is no exit time, so reopening interrupts a running close at once and starts again from
  // the small scale.
  c.Transition("Close", "Open").WhenBool("IsOpen", true);
  c.Transition("Open", "Close").WhenBool("IsOpen", false);
  return c.Build();
}

Animator& PopUpOpenClose(Animator& animator, const PopUpAnimDef& def) {
  animator.SetController(PopUpOpenCloseController(def));
  return animator;
}

std::shared_ptr<const AnimatorController> CurtainController(const CurtainAnimDef& def) {
  AnimationClip cover, uncover;
  // A zero offset adds no track, so the controller leaves the position alone.
  if (def.offset.x != 0 || def.offset.y != 0) {
    cover.AnchoredPosition(def.path, {{0, def.offset}, {def.coverSeconds, {0, 0}}}, TrackMode::Relative);
    uncover.AnchoredPosition(def.path, {{0, {0, 0}}, {def.uncoverSeconds, def.offset}}, TrackMode::Relative);
  }
  if (def.fade) {
    cover.Alpha(def.path, {{0, 0}, {def.coverSeconds, 1}}, TrackMode::Relative);
    uncover.Alpha(def.path, {{0, 1}, {def.uncoverSeconds, 0}}, TrackMode::Relative);
  }
  // Sets the length even when neither movement nor fade added a track.
  cover.Length(def.coverSeconds);
  uncover.Length(def.uncoverSeconds);
  // Targets the curtain object itself, even when def.path names a part below it.
  if (def.deactivateWhenUncovered) uncover.Active("", {{0, true}, {def.uncoverSeconds, false}});
  AnimatorControllerDef c;
  c.State("Idle");
  c.State("Transition").Clip(cover);
  c.State("TransitionReverse").Clip(uncover);
  return c.Build();
}

std::shared_ptr<const AnimatorController> ListShowController(const ListShowAnimDef& def) {
  AnimationClip show;
  // By default it reaches the offset at 0.4 s and is back at 0.8 s, matching the look of "Idle",
  // so no return transition is needed.
  show.AnchoredPosition(def.path, {{0, {0, 0}}, {def.outSeconds, def.offset}, {def.outSeconds + def.inSeconds, {0, 0}}},
                        TrackMode::Relative);
  AnimatorControllerDef c;
  c.Trigger("show");
  c.State("Idle");
  c.State("Show").Clip(show);
  c.FromAnyState("Show").WhenTrigger("show").ToSelf();
  return c.Build();
}

std::shared_ptr<const AnimatorController> LoadingPanelController(const LoadingAnimDef& def) {
  AnimationClip arrive;
  if (def.offset.x != 0 || def.offset.y != 0)
    arrive.AnchoredPosition(def.path, {{0, def.offset}, {def.seconds, {0, 0}}}, TrackMode::Relative);
  if (def.fade) arrive.Alpha(def.path, {{0, 0}, {def.seconds, 1}}, TrackMode::Relative);
  arrive.Length(def.seconds);
  AnimatorControllerDef c;
  c.State("Idle");
  c.State("Arriving").Clip(arrive);
  return c.Build();
}

}  // namespace eng
