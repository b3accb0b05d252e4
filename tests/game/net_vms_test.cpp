// The upload file's body: the form's lines read back through the C library's Shift-JIS
// decoder, the hidden fields in each number form, and a body too large for its buffer.
#include "game/net.h"
#include "game/ranking.h"
#include "game/vms.h"
#include "game/vms_data.h"
#include "platform/env.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {
// SetUp clears the counters, unlock bits, extras and first ranking entry that the tests vary, so
// each test sets just the values it is about. The tests then call upload_html_make and read the
// page back out of upload_buf through body and value.
struct Upload : ::testing::Test {
    void SetUp() override
    {
        cs_secret_work = {};
        play_cnt = {};
        memset(vms_work.unlock, 0, sizeof vms_work.unlock);
        vms_work.extras = 0;
        rank_sa[0] = {};
        strcpy(host_upload_server, "localhost");
        // The page maker must write the zero header and the terminator itself: neither can pass on
        // zeros left in the buffer.
        memset(upload_buf, 0xEE, sizeof upload_buf);
    }
    // The overflow test leaves a 200-character server name, which must not stay for tests outside
    // this fixture.
    void TearDown() override { strcpy(host_upload_server, "localhost"); }
    static std::string body()
    {
        // The text starts after 0x40 header bytes. The search for its end is bounded because a
        // page that fills the buffer has no terminator.
        const char* t = reinterpret_cast<const char*>(upload_buf) + 0x40;
        return std::string(t, strnlen(t, VMS_UPLOAD_SIZE - 0x40));
    }
    // The value of a hidden field; "?" when the body has no such field.
    static std::string value(const std::string& name)
    {
        // The key takes in the quote that closes the name, so a field whose name merely starts the
        // same does not match. An empty field gives "", which keeps it distinct from the "?" of an
        // absent one.
        const std::string b = body(), key = "NAME=\"" + name + "\" VALUE=\"";
        const size_t at = b.find(key);
        if (at == std::string::npos) return "?";
        const size_t from = at + key.size();
        return b.substr(from, b.find('"', from) - from);
    }
};

std::string utf8(const std::string& sjis)
{
    // CP932 is the Shift-JIS variant used here. A malformed byte sequence makes iconv return -1,
    // so each conversion also checks the page's encoding.
    iconv_t cd = iconv_open("UTF-8", "CP932");
    EXPECT_NE(cd, (iconv_t)-1);
    // No CP932 character needs more than three UTF-8 bytes, and a half-width katakana grows from
    // one byte to three. The extra byte keeps the buffer non-empty for empty input.
    std::vector<char> out(sjis.size() * 3 + 1);
    char* in = const_cast<char*>(sjis.data());
    char* o = out.data();
    size_t il = sjis.size(), ol = out.size();
    EXPECT_NE(iconv(cd, &in, &il, &o, &ol), (size_t)-1);
    iconv_close(cd);
    // iconv moves o past the last byte it wrote, so the difference is the length of the result.
    return std::string(out.data(), o - out.data());
}

std::vector<std::string> lines(const std::string& s)
{
    std::vector<std::string> v;
    // Only text closed by a newline counts as a line: "a\nb" gives just "a". The line counts below
    // therefore also check that the page's last line has its newline.
    for (size_t at = 0, nl; (nl = s.find('\n', at)) != std::string::npos; at = nl + 1)
        v.push_back(s.substr(at, nl - at));
    return v;
}

TEST_F(Upload, AllZeroFormAndItsLines)
{
    play_cnt.mode[PLAY_VERSUS] = 12;
    ASSERT_EQ(upload_html_make(), 1);
    for (int i = 0; i < 0x40; i++) ASSERT_EQ(upload_buf[i], 0) << i;
    const std::string b = body();
    EXPECT_EQ(upload_buf[0x40 + b.size()], 0);
    const std::vector<std::string> l = lines(utf8(b));
    // head 87, score attack 11, counters 1 + 5 + 5 * 59 + 1 + 2 * 59 + 1, the ID, end 8
    ASSERT_EQ(l.size(), 528u);
    EXPECT_EQ(l[1], "<TITLE>フォーム入力</TITLE>");
    EXPECT_EQ(l[7], "<FORM ACTION=\"http://localhost/tavok/upload/regist.php3\" METHOD=\"POST\">");
    EXPECT_EQ(l[8], "データを入力後送信ボタンを押して下さい。");
    EXPECT_EQ(l[12], "<TR VALIGN=Top><TD ALIGN=right nowrap>年　令：</TD>");
    EXPECT_EQ(l[16], "<OPTION VALUE=\"2\">10～14歳");
    // The 48 places of residence start at index 33, so value 47 stands at 33 + 47 = 80.
    EXPECT_EQ(l[80], "<OPTION VALUE=\"47\">沖縄県");
    EXPECT_EQ(l[86], "</FONT></TD></TR></TABLE>");
    EXPECT_EQ(l[523], "<INPUT NAME=\"FORM10\" TYPE=Submit VALUE=\" 送信 \">　");
    EXPECT_EQ(l[527], "</HTML>");
    EXPECT_NE(b.find("<INPUT TYPE=\"hidden\" NAME=\"VS_MODE_CNT\" VALUE=\"12\">\n"),
              std::string::npos);
    for (const char* n : {"SA0PL0", "SA0AS2", "SA0WIN", "SA0END", "SA0TIM", "ONTIME", "AC_PL00",
                          "NE_PL58", "N_LINK", "KA_PL58", "KA_CO00", "KA_STG", "AC_MODE_CNT"})
        EXPECT_EQ(value(n), "0") << n;
    // A zero score is sent as an empty value, unlike the counters, which send "0". Name codes of
    // zero read as AAA, since code 0 is the letter A.
    EXPECT_EQ(value("SA0SCO"), "");
    EXPECT_EQ(value("SA0NAM"), "AAA");
    EXPECT_EQ(value("ID"), "000000000000");
}

// Every line of the form's head and end, as the registration form has them.
TEST_F(Upload, TheFormsHeadAndEndLineByLine)
{
    std::vector<std::string> head = {
        R"(<HTML><HEAD>)",
        R"(<TITLE>フォーム入力</TITLE>)",
        R"(</HEAD>)",
        R"(<BODY BGCOLOR="#016399" TEXT="#FFFFFF" BACKGROUND="file:/dpwww/haikei3.gif">)",
        R"(<CENTER>)",
        R"(<TABLE BORDER=0 WIDTH=1 CELLSPACING="0" CELLPADDING="0"><TR><TD HEIGHT="4"></TD></TR></TABLE>)",
        R"(<IMG WIDTH="372" HEIGHT="40" SRC="file:/dpwww/s_koumoku8.gif" ALT="スコアランクデータの登録"><BR><BR>)",
        R"(<FORM ACTION="http://localhost/tavok/upload/regist.php3" METHOD="POST">)",
        R"(データを入力後送信ボタンを押して下さい。)",
        R"(<TABLE BORDER=0 CELLSPACING="2" CELLPADDING="1"><TR VALIGN=top><TD ALIGN=right>登録名：</TD>)",
        R"(<TD COLSPAN=3><INPUT NAME="FORM00" TYPE=Text SIZE="16" MAXLENGTH="16"><BR><FONT SIZE=1 COLOR="#FFFF00">※半角16文字(全角8文字)まで入力できます。</FONT></TD>)",
        R"(</TR>)",
        R"(<TR VALIGN=Top><TD ALIGN=right nowrap>年　令：</TD>)",
        R"(<TD><SELECT NAME="FORM01" SIZE=1>)",
    };
    // Each option's value is its position in the list, so the order of the labels is part of what
    // is checked. The calls append to head and must therefore come in page order.
    auto options = [&head](const std::vector<std::string>& labels) {
        for (size_t i = 0; i < labels.size(); i++)
            head.push_back("<OPTION VALUE=\"" + std::to_string(i) + "\">" + labels[i]);
    };
    options({"--選択--", "10歳未満", "10～14歳", "15～19歳", "20～24歳", "25～29歳", "30～39歳",
             "40～49歳", "50～59歳", "60歳以上"});
    head.push_back(R"(</SELECT></TD>)");
    head.push_back(R"(<TD ALIGN=right nowrap>性　別：</TD><TD><SELECT NAME="FORM02" SIZE=1>)");
    options({"--選択--", "男", "女"});
    head.push_back(R"(</SELECT>)");
    head.push_back(R"(</TD></TR>)");
    head.push_back(R"(<TR VALIGN=Top><TD ALIGN=right nowrap>所在地：</TD>)");
    head.push_back(R"(<TD COLSPAN=3><SELECT NAME="FORM03" SIZE="1">)");
    options({"--選択--", "北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県",   "福島県",
             "茨城県",   "栃木県", "群馬県", "埼玉県", "千葉県", "東京都", "神奈川県", "山梨県",
             "長野県",   "新潟県", "富山県", "石川県", "福井県", "岐阜県", "静岡県",   "愛知県",
             "三重県",   "滋賀県", "京都府", "大阪府", "兵庫県", "奈良県", "和歌山県", "鳥取県",
             "島根県",   "岡山県", "広島県", "山口県", "徳島県", "香川県", "愛媛県",   "高知県",
             "福岡県",   "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県"});
    for (const char* l :
         {R"(</SELECT>)", R"(</TD></TR>)",
          R"(<TR VALIGN=Top><TD ALIGN=right NOWRAP>コメント：</TD>)",
          R"(<TD COLSPAN=3><INPUT NAME="FORM04" SIZE=40 MAXLENGTH="60"><BR>)",
          R"(<FONT SIZE=1 COLOR="#FFFF00">※半角60文字(全角30文字)まで入力できます。)",
          R"(</FONT></TD></TR></TABLE>)"})
        head.push_back(l);
    const std::vector<std::string> end = {
        R"(<BR>)",
        R"(<IMG WIDTH="389" HEIGHT="28" SRC="file:/dpwww/s_koumoku11.gif" ALT="スコアアタックランクに登録します"><BR>)",
        R"(<BR>)",
        R"(<INPUT NAME="FORM10" TYPE=Submit VALUE=" 送信 ">　)",
        R"(<INPUT NAME="FORM99" TYPE=Reset VALUE=" 元に戻す ">)",
        R"(</FORM>)",
        R"(</CENTER></BODY>)",
        R"(</HTML>)",
    };
    // This checks the expected list itself: 14 + 10 + 2 + 3 + 4 + 48 + 6 = 87. A label dropped
    // from the lists above fails here instead of shifting every later comparison.
    ASSERT_EQ(head.size(), 87u);
    ASSERT_EQ(upload_html_make(), 1);
    const std::vector<std::string> l = lines(utf8(body()));
    // The exact count keeps the indexes below in range; the end then starts at 528 - 8 = 520.
    ASSERT_EQ(l.size(), 528u);
    for (size_t i = 0; i < head.size(); i++) EXPECT_EQ(l[i], head[i]) << "head line " << i + 1;
    for (size_t i = 0; i < end.size(); i++)
        EXPECT_EQ(l[l.size() - end.size() + i], end[i]) << "end line " << i + 1;
}

TEST_F(Upload, NumberForms)
{
    play_cnt.mode[PLAY_NETWORK] = 9999;
    play_cnt.chr[PLAY_TRAINING][58] = 9999;
    // On-time is sent in seconds: 99 x 3600 + 59 x 60 + 59 = 359999.
    cs_secret_work.hour = 99;
    cs_secret_work.minute = 59;
    cs_secret_work.second = 59;
    cs_secret_work.link_cnt = 65535;
    // The unlock words are read as bit rows of 32. Character 58 is bit 58 - 32 = 26 of word 1, and
    // the KA_CO row starts at word 2, so its number 32 is bit 0 of word 3.
    vms_work.unlock[0] = 1u << 5;
    vms_work.unlock[1] = 1u << 26;
    vms_work.unlock[3] = 1;
    vms_work.extras = 7;
    RankEntry& r = rank_sa[0];
    // The character number is sent in decimal, 0x3A as 58, but the assist byte in hexadecimal, as
    // AB.
    r.chr[1] = 0x3A;
    r.assist[2] = 0xAB;
    // The first two parts join as 1 x 60 + 2 = 62 and the third follows as two digits, which gives
    // 6203.
    r.time[0] = 1, r.time[1] = 2, r.time[2] = 3;
    // The score is packed decimal with its high digits in the second word, so 0x90 goes in front
    // of 12345678.
    r.score[0] = 0x12345678;
    r.score[1] = 0x90;
    ASSERT_EQ(upload_html_make(), 1);
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"NE_MODE_CNT", "9999"}, {"TR_PL58", "9999"},      {"ONTIME", "359999"},
        {"N_LINK", "65535"},     {"KA_PL05", "1"},         {"KA_PL04", "0"},
        {"KA_PL58", "1"},        {"KA_CO32", "1"},         {"KA_CO00", "0"},
        {"KA_STG", "7"},         {"SA0PL1", "58"},         {"SA0AS2", "AB"},
        {"SA0TIM", "6203"},      {"SA0SCO", "9012345678"},
    };
    for (auto c : cases) EXPECT_EQ(value(c.name), c.value) << c.name;
    // Codes 0 to 2 are letters, 26 the full stop, 37 the digit 9, 41 the ampersand and 42 a space.
    // The large codes 46, 200 and 255 each come out as ^, so every name still has three
    // characters.
    const struct {
        u8 name[3];
        const char* text;
    } names[] = {
        {{0, 1, 2}, "ABC"}, {{40, 42, 41}, "^ &"}, {{26, 37, 45}, ".9^"}, {{46, 200, 255}, "^^^"}};
    for (auto n : names) {
        memcpy(r.name, n.name, 3);
        // The page is made again for each name, because value reads the buffer and not the ranking
        // entry.
        ASSERT_EQ(upload_html_make(), 1);
        EXPECT_EQ(value("SA0NAM"), n.text);
    }
}

TEST_F(Upload, ABodyPastItsBufferStopsAtTheEnd)
{
    // Five-digit counts make these fields as wide as a 16-bit counter can, and the 200-character
    // server name adds to the length.
    for (auto& m : play_cnt.chr)
        for (u16& c : m) c = 65535;
    for (u16& c : play_cnt.mode) c = 65535;
    memset(host_upload_server, 'h', 200);
    host_upload_server[200] = 0;
    // A page that is cut short still returns 1, so the result does not tell a caller that the end
    // is missing.
    ASSERT_EQ(upload_html_make(), 1);
    // The text runs through the last byte with no terminator, which is why the string below is
    // built with an explicit length.
    EXPECT_NE(upload_buf[VMS_UPLOAD_SIZE - 1], 0);
    const std::string b(reinterpret_cast<const char*>(upload_buf) + 0x40, VMS_UPLOAD_SIZE - 0x40);
    EXPECT_EQ(b.find("</HTML>"), std::string::npos);
    // The cut falls at the end of the page: the form's address near the top keeps the whole server
    // name.
    EXPECT_NE(b.find(std::string(200, 'h') + "/tavok/"), std::string::npos);
}
} // namespace
} // namespace home
