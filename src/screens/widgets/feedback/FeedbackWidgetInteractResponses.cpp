/*
 * Gives an option its visible selected state: switching an object on and off, coloring a text or
 * an image, swapping a sprite, setting a localized term or sliding a rectangle. Each override
 * calls the base, then applies an authored value to an authored target, and stops there if the
 * target is null. No record of the present state is kept, so a repeated call applies the same
 * value again. The sliding kind also depends on the pause controller, which decides the clock its
 * tween runs on.
 */
#include "screens/widgets/feedback/FeedbackWidgetInteractResponses.h"

#include "core/services/IPauseController.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/localization/LocalizedText.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::UI::Widgets {

void ActivateFeedbackWidgetInteractResponse::Select() {
  // The base method is empty, but each override in these classes calls it first, so behavior added
  // there would reach them all ahead of their own effect.
  BasicWidgetInteractResponse::Select();
  if (Engine::GameObject* object = changeActiveStateObject.Get()) object->SetActive(true);
}

void ActivateFeedbackWidgetInteractResponse::Deselect() {
  BasicWidgetInteractResponse::Deselect();
  // The target is switched off whatever its state was before the first Select, so an object that
  // should stay on while the option is not chosen doesn't belong here.
  if (Engine::GameObject* object = changeActiveStateObject.Get()) object->SetActive(false);
}

void ColorFeedbackWidgetInteractResponse::Select() {
  BasicWidgetInteractResponse::Select();
  if (Engine::Text* label = text.Get()) label->SetColor(selectedColor);
}

// The color the text had at first is not remembered, so deselectedColor has to be authored to
// match the resting look.
void ColorFeedbackWidgetInteractResponse::Deselect() {
  BasicWidgetInteractResponse::Deselect();
  if (Engine::Text* label = text.Get()) label->SetColor(deselectedColor);
}

// The same scheme as for the text, with an image as the target. It sets the color and leaves the
// sprite alone, so it can work beside a sprite response on the same image.
void ImageColorFeedbackWidgetInteractResponse::Select() {
  BasicWidgetInteractResponse::Select();
  if (Engine::Image* i = image.Get()) i->SetColor(selectedColor);
}

void ImageColorFeedbackWidgetInteractResponse::Deselect() {
  BasicWidgetInteractResponse::Deselect();
  if (Engine::Image* i = image.Get()) i->SetColor(deselectedColor);
}

void SpriteChangeFeedbackWidgetInteractResponse::Select() {
  BasicWidgetInteractResponse::Select();
  // Only the image is tested for null. The sprite is handed over as authored, so both sprites need
  // to be set for the image to have a picture in each state.
  if (Engine::Image* i = image.Get()) i->SetSprite(selectedSprite);
}

void SpriteChangeFeedbackWidgetInteractResponse::Deselect() {
  BasicWidgetInteractResponse::Deselect();
  if (Engine::Image* i = image.Get()) i->SetSprite(deselectedSprite);
}

// Behaves as the sprite-change response does, but its second sprite is reflected as
// unselectedSprite rather than deselectedSprite, so the two kinds take differently named authored
// fields.
void UpdateImageFeedbackWidgetInteractResponse::Select() {
  BasicWidgetInteractResponse::Select();
  if (Engine::Image* i = image.Get()) i->SetSprite(selectedSprite);
}

void UpdateImageFeedbackWidgetInteractResponse::Deselect() {
  BasicWidgetInteractResponse::Deselect();
  if (Engine::Image* i = image.Get()) i->SetSprite(unselectedSprite);
}

void UpdateTextFeedbackWidgetInteractResponse::Select() {
  BasicWidgetInteractResponse::Select();
  // The key goes to the LocalizedText on the text's own object and the text is not written
  // directly, which leaves the choice of words to localization. A text without that component is
  // left unchanged.
  if (Engine::Text* label = text.Get())
    if (auto* localized = label->GetComponent<Engine::LocalizedText>()) localized->SetTerm(key);
}

// MoveTo calls IsPaused without a null test, so this has to run before the first Select or
// Deselect that has a rectangle to move.
void MovementFeedbackWidgetInteractResponse::Inject(Engine::Resolver& resolver) {
  pauseController = &resolver.Resolve<Game::IPauseController>();
}

void MovementFeedbackWidgetInteractResponse::Select() {
  BasicWidgetInteractResponse::Select();
  MoveTo(selectedPosition);
}

void MovementFeedbackWidgetInteractResponse::Deselect() {
  BasicWidgetInteractResponse::Deselect();
  MoveTo(deselectedPosition);
}

// Both directions share this, so a select and a deselect stop each other's tween. Only x and y are
// used: (10, -5, 3) moves the anchored position to (10, -5).
void MovementFeedbackWidgetInteractResponse::MoveTo(glm::vec3 position) {
  Engine::RectTransform* rect = moveTransform.Get();
  if (!rect) return;
  // With true the running tweens are completed, not just dropped, so each move starts from the end
  // of the one before. With x going from 0 to 100, a deselect at 40 first puts the rectangle at
  // 100 and then slides it back to 0.
  Engine::KillTweensOf(*rect, true);
  // A move begun while the game is paused runs on real time and so still plays in a paused menu.
  // The state is read once per move; pausing later doesn't switch a tween that is under way.
  Engine::DOAnchorPos(*rect, glm::vec2(position), movementDuration)->SetUpdate(pauseController->IsPaused());
}

// Each Reflect names the base and then the class's own authored members; a new member needs a
// Field entry of its own to be exposed.
void ActivateFeedbackWidgetInteractResponse::Reflect(Engine::TypeBuilder<ActivateFeedbackWidgetInteractResponse>& t) {
  t.Base<BasicWidgetInteractResponse>().Field("changeActiveStateObject",
                                              &ActivateFeedbackWidgetInteractResponse::changeActiveStateObject);
}

void ColorFeedbackWidgetInteractResponse::Reflect(Engine::TypeBuilder<ColorFeedbackWidgetInteractResponse>& t) {
  t.Base<BasicWidgetInteractResponse>()
      .Field("text", &ColorFeedbackWidgetInteractResponse::text)
      .Field("selectedColor", &ColorFeedbackWidgetInteractResponse::selectedColor)
      .Field("deselectedColor", &ColorFeedbackWidgetInteractResponse::deselectedColor);
}

void ImageColorFeedbackWidgetInteractResponse::Reflect(
    Engine::TypeBuilder<ImageColorFeedbackWidgetInteractResponse>& t) {
  t.Base<BasicWidgetInteractResponse>()
      .Field("image", &ImageColorFeedbackWidgetInteractResponse::image)
      .Field("selectedColor", &ImageColorFeedbackWidgetInteractResponse::selectedColor)
      .Field("deselectedColor", &ImageColorFeedbackWidgetInteractResponse::deselectedColor);
}

void SpriteChangeFeedbackWidgetInteractResponse::Reflect(
    Engine::TypeBuilder<SpriteChangeFeedbackWidgetInteractResponse>& t) {
  t.Base<BasicWidgetInteractResponse>()
      .Field("image", &SpriteChangeFeedbackWidgetInteractResponse::image)
      .Field("selectedSprite", &SpriteChangeFeedbackWidgetInteractResponse::selectedSprite)
      .Field("deselectedSprite", &SpriteChangeFeedbackWidgetInteractResponse::deselectedSprite);
}

void UpdateImageFeedbackWidgetInteractResponse::Reflect(
    Engine::TypeBuilder<UpdateImageFeedbackWidgetInteractResponse>& t) {
  t.Base<BasicWidgetInteractResponse>()
      .Field("image", &UpdateImageFeedbackWidgetInteractResponse::image)
      .Field("selectedSprite", &UpdateImageFeedbackWidgetInteractResponse::selectedSprite)
      .Field("unselectedSprite", &UpdateImageFeedbackWidgetInteractResponse::unselectedSprite);
}

void UpdateTextFeedbackWidgetInteractResponse::Reflect(
    Engine::TypeBuilder<UpdateTextFeedbackWidgetInteractResponse>& t) {
  t.Base<BasicWidgetInteractResponse>()
      .Field("text", &UpdateTextFeedbackWidgetInteractResponse::text)
      .Field("key", &UpdateTextFeedbackWidgetInteractResponse::key);
}

// pauseController is left out because Inject supplies it; it is not authored.
void MovementFeedbackWidgetInteractResponse::Reflect(Engine::TypeBuilder<MovementFeedbackWidgetInteractResponse>& t) {
  t.Base<BasicWidgetInteractResponse>()
      .Field("moveTransform", &MovementFeedbackWidgetInteractResponse::moveTransform)
      .Field("selectedPosition", &MovementFeedbackWidgetInteractResponse::selectedPosition)
      .Field("deselectedPosition", &MovementFeedbackWidgetInteractResponse::deselectedPosition)
      .Field("movementDuration", &MovementFeedbackWidgetInteractResponse::movementDuration);
}

// A new kind of response needs its own line here besides its Reflect. SelectOption needs no change
// for it, since it finds responses through their common base type.
BRASK_REGISTER_COMPONENT(ActivateFeedbackWidgetInteractResponse);
BRASK_REGISTER_COMPONENT(ColorFeedbackWidgetInteractResponse);
BRASK_REGISTER_COMPONENT(ImageColorFeedbackWidgetInteractResponse);
BRASK_REGISTER_COMPONENT(SpriteChangeFeedbackWidgetInteractResponse);
BRASK_REGISTER_COMPONENT(UpdateImageFeedbackWidgetInteractResponse);
BRASK_REGISTER_COMPONENT(UpdateTextFeedbackWidgetInteractResponse);
BRASK_REGISTER_COMPONENT(MovementFeedbackWidgetInteractResponse);

}  // namespace Orvalis::UI::Widgets
