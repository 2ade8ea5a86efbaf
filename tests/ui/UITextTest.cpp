// Interface texts: the term's translation in the current language with its parameters, the alpha a
// group fade gives the label, and the size that follows the canvas.
#include "ui/UIText.h"
#include "engine/Localization.h"
#include "ui/UIFixture.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIImage.h"

struct UITextTest : UIFixture {
    ~UITextTest() override { Localization::SetCurrentLanguage(Localization::kEnglish); }
};

TEST_F(UITextTest, TermFollowsTheLanguageAndItsParameters) {
    UIText* t = UIBuild::Text(canvas->GetGameObject(), "Delete", "_reset_data_confirm", 0.3f);
    t->SetParam("CONFIRM_VALUE", "3");
    Localization::SetCurrentLanguage(Localization::kEnglish);
    EXPECT_EQ(t->Text(), Localization::GetTranslation("_reset_data_confirm", {{"CONFIRM_VALUE", "3"}}));
    EXPECT_NE(t->Text().find('3'), std::string::npos);
    const std::string english = t->Text();
    Localization::SetCurrentLanguage("Russian");
    EXPECT_NE(t->Text(), english);
    EXPECT_NE(t->Text().find('3'), std::string::npos);
    // A literal text drops the term: a language change leaves it alone.
    t->SetText("1920x1080");
    Localization::SetCurrentLanguage(Localization::kEnglish);
    EXPECT_EQ(t->Text(), "1920x1080");
}

TEST_F(UITextTest, GroupAlphaReachesLabelsAndMeshes) {
    UIRect* group = UIBuild::Node(canvas->GetGameObject(), "Group");
    UIGroupAlpha* fade = group->GetGameObject()->AddComponent<UIGroupAlpha>();
    UIText* t = UIBuild::Text(group->GetGameObject(), "Text", "_reset_data", 0.3f);
    t->alpha = 0.5f;
    UIImage* img = UIBuild::Image(group->GetGameObject(), "Panel", {1, 1}, UIBuild::COL::POSITIVE);
    fade->alpha = 0.4f;
    Frames(1);
    EXPECT_FLOAT_EQ(t->Label()->alpha, 0.2f);
    ASSERT_FALSE(img->Renderer()->GetMesh().colors.empty());
    EXPECT_FLOAT_EQ(img->Renderer()->GetMesh().colors[0].a, 0.4f);
    fade->alpha = 0;
    Frames(1);
    EXPECT_FALSE(img->Renderer()->visible);
    EXPECT_EQ(t->ShownAlpha(), 0);

    // On a screen canvas the label's world height follows the camera's size.
    UICanvas* screen = UIBuild::Canvas(scene, "Screen", UICanvas::Mode::Screen);
    UIText* s = UIBuild::Text(screen->GetGameObject(), "Screen Text", "_reset_data", 36);
    Frames(1);
    EXPECT_NEAR(s->Label()->height, 36.0f / 720.0f * 2 * cam->orthographicSize, 1e-4f);
    cam->orthographicSize *= 2;
    Frames(1);
    EXPECT_NEAR(s->Label()->height, 36.0f / 720.0f * 2 * cam->orthographicSize, 1e-4f);
}
