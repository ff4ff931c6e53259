// The picture helpers and the composition of the standard system diagram:
// on small bitmaps made here, and on the pictures the build draws for the
// sample master.
#include "platform/qt/DrawSystemZu.h"
#include "platform/qt/PictureHelpers.h"
#include "platform/qt/ProgramPictures.h"

#include "core/SystemZuQuery.h"
#include "core/modGlobal.h"
#include "platform/dao.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <filesystem>

namespace {

const QColor kBackground(0xd4, 0xd0, 0xc8);  // a window colour unlike any picture colour
const QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kYellow = qRgb(255, 255, 0), kWhite = qRgb(255, 255, 255);

class SystemZuPictureTest : public vrktest::ProjectFixture {
protected:
    // A 24-bit bitmap of w × h, white but for the rectangles given.
    std::string Bitmap(const std::string& name, int w, int h, std::vector<std::pair<QRect, QRgb>> fills,
                       const char* format = "BMP")
    {
        // Three bytes a pixel, so that the file is saved with 24 bits.
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(Qt::white);
        QPainter p(&image);
        for (const auto& [r, c] : fills) p.fillRect(r, QColor(c));
        // The painter has to let go of the image before it is saved.
        p.end();
        const std::string path = (Root() / name).string();
        EXPECT_TRUE(image.save(QString::fromStdString(path), format));
        return path;
    }
    static SystemZuPictureSource Files(std::vector<std::string> files)
    {
        // The list is copied into the function, so the source stays valid after the argument is
        // gone.
        return [files] { return files; };
    }
    static std::optional<QImage> Draw(const SystemZuPictureSource& source)
    {
        return DrawSystemZu(source, QSize(kSystemZuWidth, kSystemZuHeight), kBackground);
    }
};

TEST_F(SystemZuPictureTest, PartsAreLaidWithWhiteTransparentThenOnTheBackgroundWithYellowTransparent)
{
    ScriptedPrompts prompts;  // no message on success
    // Red all over, so the white expected in the top-left corner can only come from the drawing
    // itself.
    const std::string bottom = Bitmap("bottom.bmp", 390, 330, {{QRect(0, 0, 390, 330), kRed}});
    const std::string middle = Bitmap("middle.bmp", 200, 200, {{QRect(50, 50, 50, 50), kYellow}});
    // Larger than the diagram on purpose. The first blue square lies inside the yellow one of the
    // middle part, the second runs over the right and bottom edges.
    const std::string top = Bitmap("top.bmp", 500, 400, {{QRect(60, 60, 10, 10), kBlue}, {QRect(380, 300, 100, 80), kBlue}});
    const std::string png = Bitmap("picture.png", 390, 330, {{QRect(0, 0, 390, 330), kBlue}}, "PNG");

    // Listed from the bottom up; the empty name and the PNG file add nothing. At (55, 55) the
    // middle part lays yellow over red, the top part is white there and changes nothing, and the
    // yellow finally turns into the background. At (65, 65) the top part's blue has replaced the
    // yellow before that last step.
    const std::optional<QImage> picture = Draw(Files({bottom, "", png, middle, top}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(390, 330));
    struct Pixel {
        int x, y;
        QRgb expected;
        const char* why;
    };
    const Pixel pixels[] = {
        {0, 0, kWhite, "top-left 100 x 30 is white"},
        {99, 29, kWhite, "top-left 100 x 30 is white"},
        {100, 29, kRed, "right of the white corner"},
        {10, 40, kRed, "white of later parts keeps the bottom part"},
        {55, 55, kBackground.rgb(), "yellow shows the caller's background"},
        {65, 65, kBlue, "a later part covers the yellow"},
        {389, 329, kBlue, "a larger part is cut at the edge"},
        {200, 100, kRed, "a PNG file is no bitmap and adds nothing"},
    };
    // The mask drops the alpha byte, so only the colours are compared.
    for (const Pixel& p : pixels) EXPECT_EQ(picture->pixel(p.x, p.y) & RGB_MASK, p.expected & RGB_MASK) << p.why;
}

TEST_F(SystemZuPictureTest, NothingToLayGivesNoPictureAndNoMessage)
{
    ScriptedPrompts prompts;
    // An empty list gives no picture at all, unlike a list whose names lead to no file.
    EXPECT_FALSE(Draw(Files({})));
    // Names whose files are missing still make a (blank) diagram.
    const std::optional<QImage> blank = Draw(Files({"", (Root() / "missing.bmp").string()}));
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->pixel(200, 200) & RGB_MASK, kWhite & RGB_MASK);
}

TEST_F(SystemZuPictureTest, AFailureShowsTheMessageAndGivesNoPicture)
{
    ScriptedPrompts prompts;
    // Only the start of the prompt is given here, up to the error number; the full text, with the
    // error's description after the colon, is checked below.
    prompts.AnswerMsgBox("システム図の描画でエラーが発生しました。\r\n3045:", vb::vbOK);
    // The error is thrown by the source, so this also shows that the source runs inside the part
    // of DrawSystemZu that turns errors into a message.
    EXPECT_FALSE(Draw([]() -> std::vector<std::string> { throw dao::Error(dao::errFileInUse, "使用中です。"); }));
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].prompt, "システム図の描画でエラーが発生しました。\r\n3045:使用中です。");
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbExclamation);
}

TEST_F(SystemZuPictureTest, APlansOwnBitmapTakesThePlaceOfTheStandardDiagram)
{
    ScriptedPrompts prompts;  // no message in any case
    const std::string standardPart = Bitmap("part.bmp", 390, 330, {{QRect(0, 0, 390, 330), kRed}});
    int standardDrawn = 0;
    const SystemZuPictureSource standard = [&] {
        // Counts the calls, to show when the standard diagram is asked for and when it is left
        // alone.
        ++standardDrawn;
        return std::vector<std::string>{standardPart};
    };
    // 0 and 4 name no plan and give an empty path; 2 gives the file ending in WK2.
    EXPECT_TRUE(PlanSystemZuFile(0).empty());
    EXPECT_TRUE(PlanSystemZuFile(4).empty());
    const std::string own = PlanSystemZuFile(2);
    EXPECT_EQ(own, App().WorkDir + "SYSTEMZU.WK2");

    // No own file: the standard diagram of 390 × 330.
    std::optional<QImage> picture = PlanSystemZu(own, standard, kBackground);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(390, 330));
    EXPECT_EQ(picture->pixel(200, 200) & RGB_MASK, kRed & RGB_MASK);
    EXPECT_EQ(standardDrawn, 1);

    // An own bitmap keeps its own size and colours, white included.
    std::filesystem::copy_file(Bitmap("own.bmp", 40, 25, {{QRect(0, 0, 10, 25), kBlue}}), own);
    // The same path as before, but the file now exists. The size of 40 x 25 shows that the picture
    // is not brought to 390 x 330, and white is not treated as transparent here.
    picture = PlanSystemZu(own, standard, kBackground);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(40, 25));
    EXPECT_EQ(picture->pixel(5, 5) & RGB_MASK, kBlue & RGB_MASK);
    EXPECT_EQ(picture->pixel(30, 5) & RGB_MASK, kWhite & RGB_MASK);

    // An own file that is no bitmap still hides the standard diagram.
    std::filesystem::remove(own);
    std::filesystem::copy_file(Bitmap("own.png", 40, 25, {}, "PNG"), own);
    EXPECT_FALSE(PlanSystemZu(own, standard, kBackground));
    // Still the one call from the first case: neither own file led to the standard source, not
    // even the unreadable one.
    EXPECT_EQ(standardDrawn, 1);
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

TEST_F(SystemZuPictureTest, LoadBitmapFilePaintsAtTheTopLeftOrTakesTheBitmapsSize)
{
    const std::string small = Bitmap("small.bmp", 20, 10, {{QRect(0, 0, 20, 10), kRed}});
    QImage box(50, 40, QImage::Format_RGB32);
    box.fill(kBackground);
    ASSERT_TRUE(LoadBitmapFile(box, small));
    EXPECT_EQ(box.size(), QSize(50, 40));
    // (19, 9) is the last pixel the 20 x 10 bitmap covers and (20, 9) the first beside it, which
    // keeps the background.
    EXPECT_EQ(box.pixel(19, 9) & RGB_MASK, kRed & RGB_MASK);
    EXPECT_EQ(box.pixel(20, 9), kBackground.rgb());
    // With true the image takes the bitmap's size instead of keeping its own 50 x 40.
    ASSERT_TRUE(LoadBitmapFile(box, small, true));
    EXPECT_EQ(box.size(), QSize(20, 10));

    const std::string png = Bitmap("p.png", 5, 5, {}, "PNG");
    // QImage shares its data until one side is written to, so this copy keeps the old content
    // should a failed load touch box.
    QImage unchanged = box;
    EXPECT_FALSE(LoadBitmapFile(box, png));
    EXPECT_FALSE(LoadBitmapFile(box, (Root() / "none.bmp").string()));
    EXPECT_EQ(box, unchanged);

    // One bit a pixel gives 1, the colour image 2.
    EXPECT_EQ(GetColorMode(QImage(8, 8, QImage::Format_Mono)), 1);
    EXPECT_EQ(GetColorMode(box), 2);
}

TEST_F(SystemZuPictureTest, GeneratedPicturesMakeTheSampleDiagrams)
{
    ScriptedPrompts prompts;
    UseSampleMaster();
    // The pictures come from the build's output folder, so the build has to have drawn them before
    // this test runs.
    App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
    Build().SmallProject();
    const auto netugen = Read<NetugenSystemRecord>("SYSTEM.WK1", SystemRecords::NetugenMain);
    const auto kuucyou = Read<KuucyouSystemRecord>("SYSTEM.WK1", SystemRecords::KuucyouMain);

    // Every picture the sample rows name is drawn, as a 24-bit bitmap of 390 × 330.
    dao::Database db(MasterPath(), false, true);
    for (dao::Recordset rs = db.OpenTable("NetugenSystemZu"); !rs.Eof(); rs.MoveNext()) {
        for (const char* column : {"KihonZu", "HaikanZu", "TanituDuctZu", "YukaFukidasiZu", "FunTukiAnemoZu",
                                   "MizunetuZu", "HaikiDuctZuKakukai", "HaikiDuctZuChuuou",
                                   "ZennetuKoukankiZuKakukai", "ZennetuKoukankiZuChuuou"}) {
            const std::string name = rs.Get(column).ToString();
            // An empty column means the row uses no picture of that kind; a name that is given
            // must lead to a file.
            if (name.empty()) continue;
            const std::string file = SystemZuPictureFile(App().PictureDir, name);
            ASSERT_FALSE(file.empty()) << name;
            QImage part;
            ASSERT_TRUE(LoadBitmapFile(part, file, true)) << name;
            EXPECT_EQ(part.size(), QSize(390, 330)) << name;
            const std::string bytes = ReadFile(file);
            // Makes sure that byte 28 exists before it is read.
            ASSERT_GT(bytes.size(), 30u);
            // In a BMP file the bit count follows the 14-byte file header and the first 14 bytes
            // of the info header, low byte first; 24 fits in that byte.
            EXPECT_EQ(bytes[28], 24) << name << ": bits per pixel";
        }
    }
    db.Close();

    const std::optional<QImage> picture =
        Draw([&] { return SystemZuPictureFiles(netugen, kuucyou); });
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(390, 330));
    EXPECT_EQ(picture->pixel(5, 5) & RGB_MASK, kWhite & RGB_MASK);
    EXPECT_EQ(picture->pixel(5, 320), kBackground.rgb()) << "the yellow ground shows the window colour";

    // The heat source in the basement takes the basement row's base picture.
    auto absorption = [&](int floorId) {
        // Works on a copy, so both calls start from the same record and the two pictures differ
        // only through the floor id.
        NetugenSystemRecord n = netugen;
        for (NetugenSource& s : n.Source) {
            s.NetugenSystemID.SetInt(3);
            s.Secchi.SecchiIchiID1.SetInt(2);
            // Floor id 4 is the basement in this project and 1 the ground floor.
            s.Secchi.SecchiFloorID.SetInt(floorId);
        }
        return Draw([&] { return SystemZuPictureFiles(n, kuucyou); });
    };
    const std::optional<QImage> basement = absorption(4), ground = absorption(1);
    ASSERT_TRUE(basement && ground);
    const QRgb boxFill = qRgb(230, 240, 250);
    // The two sample points share x = 35 and lie 60 pixels apart: 270 falls in the basement's row,
    // 210 in that of 1F. The last check makes sure the basement plant is not drawn on 1F as well.
    EXPECT_EQ(basement->pixel(35, 270) & RGB_MASK, boxFill & RGB_MASK) << "plant drawn in the basement";
    EXPECT_EQ(ground->pixel(35, 210) & RGB_MASK, boxFill & RGB_MASK) << "plant drawn on 1F";
    EXPECT_NE(basement->pixel(35, 210) & RGB_MASK, boxFill & RGB_MASK);
}

TEST(PlanArrows, FourSmallArrowsPointingTheirWay)
{
    for (int resource : {1001, 1002, 1003, 1004}) {
        const QImage arrow = PlanArrowPicture(resource).toImage();
        ASSERT_EQ(arrow.size(), QSize(7, 11)) << resource;
        // Even numbers point right, odd ones left.
        const bool right = resource % 2 == 0;
        // The tip is looked for at half height, row 5 of 11, in column 5 for a right arrow and
        // column 0 for a left one. The top of that column must be clear, while the top of the
        // opposite column, the base, is filled.
        EXPECT_GT(qAlpha(arrow.pixel(right ? 5 : 0, 5)), 0) << resource << ": tip";
        EXPECT_EQ(qAlpha(arrow.pixel(right ? 5 : 0, 0)), 0) << resource;
        EXPECT_GT(qAlpha(arrow.pixel(right ? 0 : 5, 0)), 0) << resource << ": base";
    }
    // Both point left and have the same size, so the inner pixel (3, 5) has to tell them apart.
    EXPECT_NE(PlanArrowPicture(1001).toImage().pixel(3, 5), PlanArrowPicture(1003).toImage().pixel(3, 5));
}

}  // namespace
