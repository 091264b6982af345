/*
 * Composes one scene description as a JSON string, to be built by whichever test includes it.
 * ModalScreens holds the fixed layout and splices in the lamp objects that two small helpers
 * generate from an index. Components find their parts by absolute path from "UI", so object names,
 * helper prefixes and paths have to change together. Nothing is shared between calls: each one
 * returns a new string with the same content.
 */
#pragma once
// The full-screen views as a level lays them out under one "UI" object: the transition with its
// title, subtitle and lives-lost lamps, the HUD lamps, the game-over and end-of-game screens, the
// credits event and the popup.
#include <string>

namespace Orvalis::Testing {

// Gives one object that carries both the image and the canvas group. That is why the lives view
// lists the same path, such as UI/Transition/Lives/Lamp0, under alarmImages and under
// alarmCanvases.
inline std::string ModalLamp(int i) {
  return R"({"name": "Lamp)" + std::to_string(i) + R"(", "components": [{"type": "Image"}, {"type": "CanvasGroup"}]})";
}
// Gives two sibling objects joined by a comma, not one: index 0 yields Glow0 and Body0. The result
// fits only inside a children array, and three calls make six children.
inline std::string ModalHudLamp(int i) {
  return R"({"name": "Glow)" + std::to_string(i) + R"(", "components": [{"type": "Image"}]},
            {"name": "Body)" + std::to_string(i) + R"(", "components": [{"type": "Image"}]})";
}

// The lamp indices 0 to 2 must match the paths listed in the alarm arrays, whose order decides
// which lamp comes first. The HUD lamps have three alarms but only two configs. Times that tests
// have to step past are set here: 1 s to hide the transition, 5 s for its two messages and 1.5 s
// before the popup's cancel button appears.
inline std::string ModalScreens() {
  // The text is a chain of raw literals broken only where lamps are inserted. A closing
  // parenthesis directly followed by a double quote ends a literal, so the JSON itself must not
  // contain that pair. The commas between the inserted lamps are added here, because the helpers
  // give none at their ends.
  return R"({"objects": [{"name": "UI", "children": [
  {"name": "Transition", "components": [{"type": "CanvasGroup"},
     {"type": "SceneTransitionView", "hideTimeSeconds": 1, "titleMessage": {"path": "UI/Transition/Title"},
      "subtitleMessage": {"path": "UI/Transition/Subtitle"}, "lifeProgressView": {"path": "UI/Transition/Lives"}}],
   "children": [
     {"name": "Title", "components": [{"type": "CanvasGroup"}, {"type": "GameMessageView", "showTextTime": 5,
        "textMesh": {"path": "UI/Transition/Title/Label"}}], "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
     {"name": "Subtitle", "components": [{"type": "CanvasGroup"}, {"type": "GameMessageView", "showTextTime": 5,
        "textMesh": {"path": "UI/Transition/Subtitle/Label"}}], "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
     {"name": "Lives", "components": [{"type": "CanvasGroup"}, {"type": "LifeProgressView", "audioSequence": "Alarm",
        "spriteLow": "low", "spriteMedium": "medium", "spriteHigh": "high",
        "alarmImages": [{"path": "UI/Transition/Lives/Lamp0"}, {"path": "UI/Transition/Lives/Lamp1"}, {"path": "UI/Transition/Lives/Lamp2"}],
        "alarmCanvases": [{"path": "UI/Transition/Lives/Lamp0"}, {"path": "UI/Transition/Lives/Lamp1"}, {"path": "UI/Transition/Lives/Lamp2"}]}],
      "children": [)" + ModalLamp(0) + "," + ModalLamp(1) + "," + ModalLamp(2) + R"(]}]},
  {"name": "Lamps", "components": [{"type": "LifeWidget",
     "alarms": [{"shineImg": {"path": "UI/Lamps/Glow0"}, "alarmImg": {"path": "UI/Lamps/Body0"}},
                {"shineImg": {"path": "UI/Lamps/Glow1"}, "alarmImg": {"path": "UI/Lamps/Body1"}},
                {"shineImg": {"path": "UI/Lamps/Glow2"}, "alarmImg": {"path": "UI/Lamps/Body2"}}],
     "configs": [{"alarm": "day1", "shineColor": [0, 1, 0, 1]}, {"alarm": "day2", "shineColor": [1, 1, 0, 1]}]}],
   "children": [)" + ModalHudLamp(0) + "," + ModalHudLamp(1) + "," + ModalHudLamp(2) + R"(]},
  {"name": "GameOver", "components": [{"type": "CanvasGroup"}, {"type": "GameOverUIView",
     "subtitle": {"path": "UI/GameOver/Subtitle"}, "backToMenuButton": {"path": "UI/GameOver/Back"},
     "playAgainButton": {"path": "UI/GameOver/Again"}}],
   "children": [{"name": "Subtitle", "components": [{"type": "Text"}]},
                {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
                {"name": "Again", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]},
  {"name": "Complete", "components": [{"type": "CanvasGroup"}, {"type": "CompleteGameUIView",
     "gameModeText": {"path": "UI/Complete/Mode"}, "backToMenuButton": {"path": "UI/Complete/Back"},
     "playAgainButton": {"path": "UI/Complete/Again"}}],
   "children": [{"name": "Mode", "components": [{"type": "Text"}]},
                {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
                {"name": "Again", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]},
  {"name": "CreditsEvent", "components": [{"type": "AchieveCheckableEventOnShowCreditsView",
     "eventToAchieveName": "CreditsSeen", "achieveEventJustOnce": true}]},
  {"name": "Popup", "components": [{"type": "CanvasGroup"}, {"type": "PopupUIView", "cancelButtonAppearDelay": 1.5,
     "acceptButton": {"path": "UI/Popup/Accept"}, "cancelButton": {"path": "UI/Popup/Cancel"},
     "messageText": {"path": "UI/Popup/Message"}, "acceptText": {"path": "UI/Popup/Accept/Label"},
     "cancelText": {"path": "UI/Popup/Cancel/Label"}}],
   "children": [{"name": "Message", "components": [{"type": "Text"}]},
     {"name": "Accept", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
      "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
     {"name": "Cancel", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
      "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]}
]}]})";
}

}  // namespace Orvalis::Testing
