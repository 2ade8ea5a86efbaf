// Interface texts: the term's translation in the current language with its parameters, the alpha a
// group fade gives the label, and the size that follows the canvas.
#include "ui/UIText.h"
#include "engine/Localization.h"
#include "ui/UIFixture.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIImage.h"

struct UITextTest : UIFixture {
    ~UITextTest() override { Localization::SetCurrentLanguage(Localization::ENGLISH); }
};

TEST_F(UITextTest, TermFollowsTheLanguageAndItsParameters) {
    UIText* t = UIBuild::Text(canvas->gameObject(), "Delete", "_reset_data_confirm", 0.3f);
    t->SetParam("CONFIRM_VALUE", "3");
    Localization::SetCurrentLanguage(Localization::ENGLISH);
    EXPECT_EQ(t->text(), Localization::GetTranslation("_reset_data_confirm", {{"CONFIRM_VALUE", "3"}}));
    EXPECT_NE(t->text().find('3'), std::string::npos);
    const std::string english = t->text();
    Localization::SetCurrentLanguage("Russian");
    EXPECT_NE(t->text(), english);
    EXPECT_NE(t->text().find('3'), std::string::npos);
    // A literal text drops the term: a language change leaves it alone.
    t->SetText("1920x1080");
    Localization::SetCurrentLanguage(Localization::ENGLISH);
    EXPECT_EQ(t->text(), "1920x1080");
}

TEST_F(UITextTest, GroupAlphaReachesLabelsAndMeshes) {
    UIRect* group = UIBuild::Node(canvas->gameObject(), "Group");
    UIGroupAlpha* fade = group->gameObject()->AddComponent<UIGroupAlpha>();
    UIText* t = UIBuild::Text(group->gameObject(), "Text", "_reset_data", 0.3f);
    t->alpha = 0.5f;
    UIImage* img = UIBuild::Image(group->gameObject(), "Panel", {1, 1}, UIBuild::COL::POSITIVE);
    fade->alpha = 0.4f;
    Frames(1);
    EXPECT_FLOAT_EQ(t->label()->alpha, 0.2f);
    ASSERT_FALSE(img->renderer()->mesh().colors.empty());
    EXPECT_FLOAT_EQ(img->renderer()->mesh().colors[0].a, 0.4f);
    fade->alpha = 0;
    Frames(1);
    EXPECT_FALSE(img->renderer()->visible);
    EXPECT_EQ(t->ShownAlpha(), 0);

    // On a screen canvas the label's world height follows the camera's size.
    UICanvas* screen = UIBuild::Canvas(scene, "Screen", UICanvas::Mode::Screen);
    UIText* s = UIBuild::Text(screen->gameObject(), "Screen Text", "_reset_data", 36);
    Frames(1);
    EXPECT_NEAR(s->label()->height, 36.0f / 720.0f * 2 * cam->orthographicSize, 1e-4f);
    cam->orthographicSize *= 2;
    Frames(1);
    EXPECT_NEAR(s->label()->height, 36.0f / 720.0f * 2 * cam->orthographicSize, 1e-4f);
}
