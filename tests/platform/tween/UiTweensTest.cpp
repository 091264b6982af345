/*
 * Checks the tween shortcuts for UI components: canvas group alpha, image colour and fill, and
 * anchored position. Each test starts a linear tween and reads the component halfway, either
 * through Advance with an exact delta or through Step when the real clock matters.
 */
#include "platform/core/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "support/UiSceneTest.h"

namespace Engine::Testing {
namespace {

class UiTweensTest : public UiSceneTest {
 public:
  TweenSystem tweens{runtime};
  Canvas& canvas = AddCanvas();
  // Initialised from canvas, so it has to be declared after it.
  Image& image = AddImage("Icon", canvas.gameObject(), At({0, 0}, {100, 100}));

  void Advance(float seconds) { tweens.Update(seconds, seconds); }
};

TEST_F(UiTweensTest, a_canvas_group_fade_started_in_a_pause_runs_on_real_time) {
  CanvasGroup& group = canvas.gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.0f);
  Time::SetTimeScale(0.0f);
  DOFade(group, 0.7f, 0.2f)->SetEase(Ease::Linear).SetUpdate(true);
  // Six frames are 0.1 s, half of the fade, although game time stands still.
  Step(6);
  EXPECT_NEAR(group.Alpha(), 0.35f, 1e-4f);
  Step(6);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.7f);
  Time::SetTimeScale(1.0f);
}

TEST_F(UiTweensTest, an_image_fade_moves_only_the_alpha_of_its_colour) {
  image.SetColor(Color(1, 0, 0, 1));
  DOFade(image, 0.0f, 1.0f)->SetEase(Ease::Linear);
  Advance(0.5f);
  image.SetColor(Color(0, 1, 0, image.Color().a));  // someone recolours it meanwhile
  // The fade writes alpha into the colour it finds, so the new green survives while alpha falls
  // from 0.5 to 0.25.
  Advance(0.25f);
  EXPECT_EQ(image.Color(), Color(0, 1, 0, 0.25f));
  // Finishes the fade, which would otherwise compete with DOColor for alpha.
  Advance(0.25f);

  DOColor(image, Color(0, 0, 1, 1), 1.0f)->SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_EQ(image.Color(), Color(0, 0.5f, 0.5f, 0.5f));
}

TEST_F(UiTweensTest, fill_amount_and_anchored_position_tween_on_their_components) {
  image.SetFillAmount(0.0f);
  DOFillAmount(image, 1.0f, 2.0f)->SetEase(Ease::Linear);
  RectTransform& rect = *image.rectTransform();
  rect.SetAnchoredPosition(glm::vec2(10, 20));
  DOAnchorPos(rect, glm::vec2(30, 60), 1.0f)->SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(20, 40));
  // The fill tween belongs to the Image, not to its RectTransform, so it is not counted and runs
  // on to 0.5.
  EXPECT_EQ(KillTweensOf(rect), 1);
  DOAnchorPosY(rect, 140.0f, 1.0f)->SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(20, 90));
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
}

}  // namespace
}  // namespace Engine::Testing
