/* The memory-card side of the network screens: the upload card file's body, an HTML
   registration form for the console's browser with hidden fields carrying the play
   counters, the unlocks, the best score-attack record and the console's ID (the writer
   stops at the end of the buffer whatever the values); and the card checks the lobby runs
   before it goes on. */
#include "game/net.h"

#include "game/attract.h"
#include "game/dm0d.h"
#include "game/fade.h"
#include "game/home_menu.h"
#include "game/ranking.h"
#include "game/vms.h"
#include "game/vms_data.h"
#include "platform/env.h"

#include <cstdio>
#include <cstring>

namespace GAME_NS {
GAME_VAR u8 html_id[8]; /* two zero bytes, then the console's six */
// Next write position in upload_buf. upload_html_make sets it before the first line goes out, and
// html_put is what moves it on, so the helpers below only make sense while a page is being built.
static GAME_VAR s32 html_pos;

/* the form's head, one line each (line 8, the form's start with the server, is written
   apart); Shift-JIS */
static const char* const html_head_tbl[87] = {
    "<HTML><HEAD>",                                           /* 1 */
    "<TITLE>\x83t\x83H\x81[\x83\x80\x93\xFC\x97\xCD</TITLE>", /* 2: フォーム入力 */
    "</HEAD>",                                                /* 3 */
    "<BODY BGCOLOR=\"#016399\" TEXT=\"#FFFFFF\" BACKGROUND=\"file:/dpwww/haikei3.gif\">", /* 4 */
    "<CENTER>",                                                                           /* 5 */
    "<TABLE BORDER=0 WIDTH=1 CELLSPACING=\"0\" CELLPADDING=\"0\"><TR><TD "
    "HEIGHT=\"4\"></TD></TR></TABLE>", /* 6 */
    "<IMG WIDTH=\"372\" HEIGHT=\"40\" SRC=\"file:/dpwww/s_koumoku8.gif\" ALT=\"\x83X\x83R\x83"
    "A\x83\x89\x83\x93\x83N\x83"
    "f\x81[\x83^\x82\xCC\x93o\x98^\"><BR><BR>", /* 7: スコアランクデータの登録 */
    nullptr,                                    /* 8: the form start */
    "\x83"
    "f\x81[\x83^\x82\xF0\x93\xFC\x97\xCD\x8C\xE3\x91\x97\x90M\x83{\x83^"
    "\x83\x93\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81"
    "B", /* 9: データを入力後送信ボタンを押して下さい。 */
    "<TABLE BORDER=0 CELLSPACING=\"2\" CELLPADDING=\"1\"><TR VALIGN=top><TD "
    "ALIGN=right>\x93o\x98^\x96\xBC\x81"
    "F</TD>", /* 10: 登録名： */
    "<TD COLSPAN=3><INPUT NAME=\"FORM00\" TYPE=Text SIZE=\"16\" MAXLENGTH=\"16\"><BR><FONT SIZE=1 "
    "COLOR=\"#FFFF00\">\x81\xA6\x94\xBC\x8Ap16\x95\xB6\x8E\x9A(\x91S\x8Ap8\x95\xB6\x8E\x9A)"
    "\x82\xDC\x82\xC5\x93\xFC\x97\xCD\x82\xC5\x82\xAB\x82\xDC\x82\xB7\x81"
    "B</FONT></TD>", /* 11: ※半角 文字 全角 文字 まで入力できます。 */
    "</TR>",         /* 12 */
    "<TR VALIGN=Top><TD ALIGN=right nowrap>\x94N\x81@\x97\xDF\x81"
    "F</TD>",                                         /* 13: 年　令： */
    "<TD><SELECT NAME=\"FORM01\" SIZE=1>",            /* 14 */
    "<OPTION VALUE=\"0\">--\x91I\x91\xF0--",          /* 15: 選択 */
    "<OPTION VALUE=\"1\">10\x8D\xCE\x96\xA2\x96\x9E", /* 16: 歳未満 */
    "<OPTION VALUE=\"2\">10\x81`14\x8D\xCE",          /* 17: ～ 歳 */
    "<OPTION VALUE=\"3\">15\x81`19\x8D\xCE",          /* 18: ～ 歳 */
    "<OPTION VALUE=\"4\">20\x81`24\x8D\xCE",          /* 19: ～ 歳 */
    "<OPTION VALUE=\"5\">25\x81`29\x8D\xCE",          /* 20: ～ 歳 */
    "<OPTION VALUE=\"6\">30\x81`39\x8D\xCE",          /* 21: ～ 歳 */
    "<OPTION VALUE=\"7\">40\x81`49\x8D\xCE",          /* 22: ～ 歳 */
    "<OPTION VALUE=\"8\">50\x81`59\x8D\xCE",          /* 23: ～ 歳 */
    "<OPTION VALUE=\"9\">60\x8D\xCE\x88\xC8\x8F\xE3", /* 24: 歳以上 */
    "</SELECT></TD>",                                 /* 25 */
    "<TD ALIGN=right nowrap>\x90\xAB\x81@\x95\xCA\x81"
    "F</TD><TD><SELECT NAME=\"FORM02\" SIZE=1>", /* 26: 性　別： */
    "<OPTION VALUE=\"0\">--\x91I\x91\xF0--",     /* 27: 選択 */
    "<OPTION VALUE=\"1\">\x92j",                 /* 28: 男 */
    "<OPTION VALUE=\"2\">\x8F\x97",              /* 29: 女 */
    "</SELECT>",                                 /* 30 */
    "</TD></TR>",                                /* 31 */
    "<TR VALIGN=Top><TD ALIGN=right nowrap>\x8F\x8A\x8D\xDD\x92n\x81"
    "F</TD>",                                            /* 32: 所在地： */
    "<TD COLSPAN=3><SELECT NAME=\"FORM03\" SIZE=\"1\">", /* 33 */
    "<OPTION VALUE=\"0\">--\x91I\x91\xF0--",             /* 34: 選択 */
    "<OPTION VALUE=\"1\">\x96k\x8A"
    "C\x93\xB9",                                    /* 35: 北海道 */
    "<OPTION VALUE=\"2\">\x90\xC2\x90X\x8C\xA7",    /* 36: 青森県 */
    "<OPTION VALUE=\"3\">\x8A\xE2\x8E\xE8\x8C\xA7", /* 37: 岩手県 */
    "<OPTION VALUE=\"4\">\x8B{\x8F\xE9\x8C\xA7",    /* 38: 宮城県 */
    "<OPTION VALUE=\"5\">\x8FH\x93"
    "c\x8C\xA7",                                          /* 39: 秋田県 */
    "<OPTION VALUE=\"6\">\x8ER\x8C`\x8C\xA7",             /* 40: 山形県 */
    "<OPTION VALUE=\"7\">\x95\x9F\x93\x87\x8C\xA7",       /* 41: 福島県 */
    "<OPTION VALUE=\"8\">\x88\xEF\x8F\xE9\x8C\xA7",       /* 42: 茨城県 */
    "<OPTION VALUE=\"9\">\x93\xC8\x96\xD8\x8C\xA7",       /* 43: 栃木県 */
    "<OPTION VALUE=\"10\">\x8CQ\x94n\x8C\xA7",            /* 44: 群馬県 */
    "<OPTION VALUE=\"11\">\x8D\xE9\x8B\xCA\x8C\xA7",      /* 45: 埼玉県 */
    "<OPTION VALUE=\"12\">\x90\xE7\x97t\x8C\xA7",         /* 46: 千葉県 */
    "<OPTION VALUE=\"13\">\x93\x8C\x8B\x9E\x93s",         /* 47: 東京都 */
    "<OPTION VALUE=\"14\">\x90_\x93\xDE\x90\xEC\x8C\xA7", /* 48: 神奈川県 */
    "<OPTION VALUE=\"15\">\x8ER\x97\x9C\x8C\xA7",         /* 49: 山梨県 */
    "<OPTION VALUE=\"16\">\x92\xB7\x96\xEC\x8C\xA7",      /* 50: 長野県 */
    "<OPTION VALUE=\"17\">\x90V\x8A\x83\x8C\xA7",         /* 51: 新潟県 */
    "<OPTION VALUE=\"18\">\x95x\x8ER\x8C\xA7",            /* 52: 富山県 */
    "<OPTION VALUE=\"19\">\x90\xCE\x90\xEC\x8C\xA7",      /* 53: 石川県 */
    "<OPTION VALUE=\"20\">\x95\x9F\x88\xE4\x8C\xA7",      /* 54: 福井県 */
    "<OPTION VALUE=\"21\">\x8A\xF2\x95\x8C\x8C\xA7",      /* 55: 岐阜県 */
    "<OPTION VALUE=\"22\">\x90\xC3\x89\xAA\x8C\xA7",      /* 56: 静岡県 */
    "<OPTION VALUE=\"23\">\x88\xA4\x92m\x8C\xA7",         /* 57: 愛知県 */
    "<OPTION VALUE=\"24\">\x8EO\x8F"
    "d\x8C\xA7",                                     /* 58: 三重県 */
    "<OPTION VALUE=\"25\">\x8E\xA0\x89\xEA\x8C\xA7", /* 59: 滋賀県 */
    "<OPTION VALUE=\"26\">\x8B\x9E\x93s\x95{",       /* 60: 京都府 */
    "<OPTION VALUE=\"27\">\x91\xE5\x8D\xE3\x95{",    /* 61: 大阪府 */
    "<OPTION VALUE=\"28\">\x95\xBA\x8C\xC9\x8C\xA7", /* 62: 兵庫県 */
    "<OPTION VALUE=\"29\">\x93\xDE\x97\xC7\x8C\xA7", /* 63: 奈良県 */
    "<OPTION VALUE=\"30\">\x98"
    "a\x89\xCC\x8ER\x8C\xA7",                        /* 64: 和歌山県 */
    "<OPTION VALUE=\"31\">\x92\xB9\x8E\xE6\x8C\xA7", /* 65: 鳥取県 */
    "<OPTION VALUE=\"32\">\x93\x87\x8D\xAA\x8C\xA7", /* 66: 島根県 */
    "<OPTION VALUE=\"33\">\x89\xAA\x8ER\x8C\xA7",    /* 67: 岡山県 */
    "<OPTION VALUE=\"34\">\x8DL\x93\x87\x8C\xA7",    /* 68: 広島県 */
    "<OPTION VALUE=\"35\">\x8ER\x8C\xFB\x8C\xA7",    /* 69: 山口県 */
    "<OPTION VALUE=\"36\">\x93\xBF\x93\x87\x8C\xA7", /* 70: 徳島県 */
    "<OPTION VALUE=\"37\">\x8D\x81\x90\xEC\x8C\xA7", /* 71: 香川県 */
    "<OPTION VALUE=\"38\">\x88\xA4\x95Q\x8C\xA7",    /* 72: 愛媛県 */
    "<OPTION VALUE=\"39\">\x8D\x82\x92m\x8C\xA7",    /* 73: 高知県 */
    "<OPTION VALUE=\"40\">\x95\x9F\x89\xAA\x8C\xA7", /* 74: 福岡県 */
    "<OPTION VALUE=\"41\">\x8D\xB2\x89\xEA\x8C\xA7", /* 75: 佐賀県 */
    "<OPTION VALUE=\"42\">\x92\xB7\x8D\xE8\x8C\xA7", /* 76: 長崎県 */
    "<OPTION VALUE=\"43\">\x8C"
    "F\x96{\x8C\xA7",                                        /* 77: 熊本県 */
    "<OPTION VALUE=\"44\">\x91\xE5\x95\xAA\x8C\xA7",         /* 78: 大分県 */
    "<OPTION VALUE=\"45\">\x8B{\x8D\xE8\x8C\xA7",            /* 79: 宮崎県 */
    "<OPTION VALUE=\"46\">\x8E\xAD\x8E\x99\x93\x87\x8C\xA7", /* 80: 鹿児島県 */
    "<OPTION VALUE=\"47\">\x89\xAB\x93\xEA\x8C\xA7",         /* 81: 沖縄県 */
    "</SELECT>",                                             /* 82 */
    "</TD></TR>",                                            /* 83 */
    "<TR VALIGN=Top><TD ALIGN=right NOWRAP>\x83R\x83\x81\x83\x93\x83g\x81"
    "F</TD>",                                                             /* 84: コメント： */
    "<TD COLSPAN=3><INPUT NAME=\"FORM04\" SIZE=40 MAXLENGTH=\"60\"><BR>", /* 85 */
    "<FONT SIZE=1 "
    "COLOR=\"#FFFF00\">\x81\xA6\x94\xBC\x8Ap60\x95\xB6\x8E\x9A(\x91S\x8Ap30\x95\xB6\x8E\x9A)"
    "\x82\xDC\x82\xC5\x93\xFC\x97\xCD\x82\xC5\x82\xAB\x82\xDC\x82\xB7\x81"
    "B", /* 86: ※半角 文字 全角 文字 まで入力できます。 */
    "</FONT></TD></TR></TABLE>", /* 87 */
};
// The page's tail, written after the hidden fields. The form opened in the head is closed here by
// </FORM>, so a field has to be written before this table to be sent with the form.
static const char* const html_end_tbl[8] = {
    "<BR>",
    "<IMG WIDTH=\"389\" HEIGHT=\"28\" SRC=\"file:/dpwww/s_koumoku11.gif\" ALT=\"\x83X\x83R\x83"
    "A\x83"
    "A\x83^\x83"
    "b\x83N\x83\x89\x83\x93\x83N\x82\xC9\x93o\x98^\x82\xB5\x82\xDC\x82\xB7\"><BR>", /* スコアアタックランクに登録します
                                                                                     */
    "<BR>",
    "<INPUT NAME=\"FORM10\" TYPE=Submit VALUE=\" \x91\x97\x90M \">\x81@", /* 送信 　 */
    "<INPUT NAME=\"FORM99\" TYPE=Reset VALUE=\" \x8C\xB3\x82\xC9\x96\xDF\x82\xB7 \">", /* 元に戻す
                                                                                        */
    "</FORM>",
    "</CENTER></BODY>",
    "</HTML>",
};

// A hidden field is put together from three pieces: this opening, the name with the start of VALUE
// from html_name_put, and html_input_end after the value.
static const char html_input[] = "<INPUT TYPE=\"hidden\" NAME=\"";
static const char html_input_end[] = "\">\n";
static_assert(sizeof html_input - 1 == 27);

/* name bytes -> characters */
static const char html_name_tbl[46] = {
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
    'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '.', ',', '0', '1', '2', '3',
    '4', '5', '6', '7', '8', '9', '!', '?', '^', '&', ' ', '_', '^', '^',
};

// Appends text without a terminator; the zeros upload_html_make fills the buffer with end the
// text. Once html_pos reaches VMS_UPLOAD_SIZE the rest of the string is dropped, and later calls
// write nothing.
static void html_put(const char* s)
{
    while (*s && html_pos < VMS_UPLOAD_SIZE) upload_buf[html_pos++] = (u8)*s++;
}

static void html_line(const char* s)
{
    html_put(s);
    html_put("\n");
}

/* The value as 8 BCD digits; values past 99,999,999 are held there. */
static u32 bin2bcd(u32 v)
{
    // Eight digits of four bits fill the 32-bit result, so a larger value would lose its top
    // digits instead of showing as a maximum.
    if (v > 99999999) v = 99999999;
    u32 bcd = 0;
    // One decimal digit goes into each nibble, lowest first. For 305 the passes add 0x5, 0x00 and
    // 0x300, giving 0x305, which prints in hexadecimal as the decimal text 305.
    for (s32 shift = 0; shift < 32; shift += 4, v /= 10) bcd |= (v % 10) << shift;
    return bcd;
}

// Prints without leading zeros, and zero as a single 0. A 32-bit value needs at most eight digits
// and the terminator, which fit the array.
static void html_hex_put(u32 v)
{
    char s[12];
    snprintf(s, sizeof s, "%X", v);
    html_put(s);
}

// Writes a field up to the opening quote of its value, so the caller must follow with the value
// and html_input_end. The number fills the format's placeholder: "AC_PL%02d" with 5 names the
// field AC_PL05. A format with no placeholder ignores the number, which is why such callers pass
// 0.
static void html_name_put(const char* fmt, s32 n)
{
    char s[64];
    snprintf(s, sizeof s, fmt, n);
    html_put(html_input);
    html_put(s);
    html_put("\" VALUE=\"");
}

// Shows the value in decimal by turning it into BCD and printing that in hexadecimal, so it stops
// at 99999999. Use html_hidden_hex for a value whose bits matter, as this one changes them.
static void html_hidden_dec(const char* fmt, s32 n, u32 v)
{
    html_name_put(fmt, n);
    html_hex_put(bin2bcd(v));
    html_put(html_input_end);
}

// The raw value in hexadecimal, with no limit short of the full 32 bits: 255 is written as FF here
// and as 255 by html_hidden_dec.
static void html_hidden_hex(const char* fmt, s32 n, u32 v)
{
    html_name_put(fmt, n);
    html_hex_put(v);
    html_put(html_input_end);
}

// The value is written as it stands, without escaping. Its callers pass name table characters or
// hexadecimal digits, neither of which includes the double quote that would end the attribute
// early.
static void html_hidden_str(const char* fmt, s32 n, const char* v)
{
    html_name_put(fmt, n);
    html_put(v);
    html_put(html_input_end);
}

/* three name bytes through the name table; a byte past it shows as "^" */
static void html_hidden_name(const char* fmt, s32 n, const u8* name)
{
    char s[4];
    // The range test comes before the table is read, since the name bytes come from a saved
    // record. Byte 0 gives A, 28 gives 0, and 46 or more gives the caret.
    for (s32 i = 0; i < 3; i++)
        s[i] = name[i] < sizeof html_name_tbl ? html_name_tbl[name[i]] : '^';
    s[3] = 0;
    html_hidden_str(fmt, n, s);
}

/* The score's eight BCD bytes, most significant first, without leading zeros. */
static void html_hidden_score(const char* fmt, s32 n, const u32* score)
{
    static const char hex[] = "0123456789ABCDEF";
    u8 b[8];
    // The score is copied out as bytes so that it can be walked from the last byte down; on a
    // little-endian machine byte 7 is the most significant one.
    memcpy(b, score, 8);
    char s[17];
    s32 o = 0;
    // Each byte gives its high digit, then its low one. A digit is kept once it is nonzero or
    // another has been kept before it. With b[1] = 0x12, b[0] = 0x50 and the rest zero, the text
    // is 1250. A score of zero keeps no digit and gives an empty value.
    for (s32 i = 7; i >= 0; i--)
        for (s32 k : {b[i] >> 4, b[i] & 15})
            if (o || k) s[o++] = hex[k];
    s[o] = 0;
    html_hidden_str(fmt, n, s);
}

// Sends the first entry of rank_sa alone, so the number in these field names is 0 throughout. The
// assist and ending values go out in hexadecimal, the characters, wins and time in decimal.
static void html_sa_put()
{
    const RankEntry& r = rank_sa[0];
    html_hidden_dec("SA%dPL0", 0, r.chr[0]);
    html_hidden_dec("SA%dPL1", 0, r.chr[1]);
    html_hidden_dec("SA%dPL2", 0, r.chr[2]);
    html_hidden_hex("SA%dAS0", 0, r.assist[0]);
    html_hidden_hex("SA%dAS1", 0, r.assist[1]);
    html_hidden_hex("SA%dAS2", 0, r.assist[2]);
    html_hidden_name("SA%dNAM", 0, r.name);
    html_hidden_score("SA%dSCO", 0, r.score);
    html_hidden_dec("SA%dWIN", 0, r.wins);
    html_hidden_hex("SA%dEND", 0, r.ending);
    // Joins the three time parts into one count of the smallest unit: 2, 30 and 45 become 12000 +
    // 3000 + 45 = 15045. The unsigned factors keep the sum unsigned.
    html_hidden_dec("SA%dTIM", 0, r.time[0] * 6000u + r.time[1] * 100u + r.time[2]);
}

static void html_cnt_put()
{
    const CsSecretWork& c = cs_secret_work;
    // The play time as seconds: 12 hours, 34 minutes and 56 seconds give 43200 + 2040 + 56 =
    // 45296.
    html_hidden_dec("ONTIME", 0, c.hour * 3600u + c.minute * 60u + c.second);
    // Both name tables are indexed by the play mode, in the same order as play_cnt.mode and
    // play_cnt.chr; a mode added or moved there has to be added or moved here too.
    static const char* const mode_tbl[PLAY_MODES] = {"AC_MODE_CNT", "VS_MODE_CNT", "SA_MODE_CNT",
                                                     "TR_MODE_CNT", "NE_MODE_CNT"};
    static const char* const pl_tbl[PLAY_MODES] = {"AC_PL%02d", "VS_PL%02d", "SA_PL%02d",
                                                   "TR_PL%02d", "NE_PL%02d"};
    for (s32 m = 0; m < PLAY_MODES; m++) html_hidden_dec(mode_tbl[m], 0, play_cnt.mode[m]);
    // One field for each pair of mode and character, with the mode choosing the format and the
    // character its number: mode 1 with character 7 is VS_PL07.
    for (s32 m = 0; m < PLAY_MODES; m++)
        for (s32 n = 0; n < PLAY_CHARS; n++) html_hidden_dec(pl_tbl[m], n, play_cnt.chr[m][n]);
    html_hidden_dec("N_LINK", 0, c.link_cnt);
    // Four words of unlock bits, used in pairs: words 0 and 1 for the KA_PL fields, words 2 and 3
    // for KA_CO, with one bit for each character.
    const u32* u = vms_work.unlock;
    // Characters from 32 on are read from the second word, as shifting a 32-bit value by 32 or
    // more is undefined. Character 35 is bit 3 of u[1].
    for (s32 n = 0; n < PLAY_CHARS; n++)
        html_hidden_dec("KA_PL%02d", n, (n < 32 ? u[0] >> n : u[1] >> (n - 32)) & 1);
    for (s32 n = 0; n < PLAY_CHARS; n++)
        html_hidden_dec("KA_CO%02d", n, (n < 32 ? u[2] >> n : u[3] >> (n - 32)) & 1);
    html_hidden_dec("KA_STG", 0, vms_work.extras);
    html_name_put("ID", 0);
    // The ID goes out from the last byte to the first, leaving out the two leading zero bytes. Two
    // digits for each byte, zeros included, keep the value at twelve characters; html_hex_put
    // would drop the leading zeros.
    for (s32 i = 7; i >= 2; i--) {
        char s[4];
        snprintf(s, sizeof s, "%02X", html_id[i]);
        html_put(s);
    }
    html_put(html_input_end);
}

// Builds the page in the order the HTML needs: the head, which opens the form, the record and
// counter fields, then the tail that closes it. html_id is filled first because html_cnt_put
// writes it out.
s32 upload_html_make()
{
    u8 id[8] = {};
    // Leaves before anything is changed, so on failure html_id and upload_buf still hold what they
    // held before the call.
    if (syCfgGetIndividualID(id) < 1) return 0;
    html_id[0] = html_id[1] = 0;
    memcpy(html_id + 2, id, 6);
    // Must come before the first html_put: it removes the text of an earlier page, which a shorter
    // new one would otherwise leave showing at its end, and supplies the zeros that end the text.
    memset(upload_buf, 0, VMS_UPLOAD_SIZE);
    // The text starts 64 bytes in; the bytes before it are left zero by this function.
    html_pos = 0x40;
    // The null entry in the table marks the place of the form's start, which cannot be a constant
    // because it holds the server's name.
    for (const char* l : html_head_tbl) {
        if (l) {
            html_line(l);
            continue;
        }
        html_put("<FORM ACTION=\"http://");
        // Forces an end on the name, since html_put reads up to a zero byte and would otherwise
        // run past an array filled to its last byte.
        host_upload_server[sizeof host_upload_server - 1] = 0;
        html_put(host_upload_server);
        html_line("/tavok/upload/regist.php3\" METHOD=\"POST\">");
    }
    html_sa_put();
    html_cnt_put();
    for (const char* l : html_end_tbl) html_line(l);
    return 1;
}
/* ---- the network card checks ---- */

/* Before the lobby goes on: the card in use must still hold this player's system file
   (same date) and network file; the network file is loaded, then both files are written
   back. Every failure ends in a card message from which the player retries or goes on
   without the card. Step bytes: vms_work.net_step and net_sub. */
enum : u32 { NV_FADE_BLACK = 0xFF000000u };
/* the lobby's card messages */
enum { NV_MSG_READ = 1, NV_MSG_SAVE = 2, NV_MSG_NO_CARD = 3, NV_MSG_CHANGED = 4 };
enum { NV_MSG_GO_ON = 5, NV_MSG_CHECKING = 7 };
// The answer that sends the player back to the card check; the selector's other answer, 0, goes on
// without the card.
enum { NV_ANS_RETRY = 1 };

// One bit for each drive, or -1 while the units are not ready to be judged. Keeping two frames
// lets nv_message notice a card being pulled or put in.
static GAME_VAR s32 nv_mask, nv_mask_old; /* drive masks of this frame and of the last */
static GAME_VAR u16 nv_sw;

// Tells whether a drive's bit is set in a mask. A negative mask is refused because its sign bits
// would make drives look present, and the drive is range-checked before it is used as a shift
// count. Mask 5 reports drives 0 and 2, but not drive 1.
static bool nv_reported(s32 mask, s32 drive)
{
    return mask > 0 && drive >= 0 && drive < VMS_DRIVES && (mask & (1 << drive));
}

// Puts up a card message and notes in msg_shown that one was seen, which makes nv_done fade out
// before it finishes.
static void nv_show(s32 n)
{
    vms_work.msg_shown = 1;
    vms_work.msg_no = (u8)n;
    dm0d_vm_msg_set();
    fade_set(NV_FADE_BLACK, 1, 0);
}

// Enters the message step, which is 3 for type 10 and 5 for the other types. Sub-step 0 suits a
// first message that is followed by the no-card one; sub-step 1 is for a message after which the
// next press asks whether to go on.
static void nv_msg(s32 step, s32 sub, s32 n)
{
    vms_work.net_step = (u8)step;
    vms_work.net_sub = (u8)sub;
    nv_show(n);
}

// Call this before each new run of net_vms_main. The step bytes are left at the end of a finished
// run, so without the reset the next call would carry on from there and not check the card.
void net_vms_init()
{
    vms_work.net_step = vms_work.net_sub = 0;
    vms_work.task_step = vms_work.step2 = 0;
    vms_work.msg_no = vms_work.answer = 0;
    nv_mask = nv_mask_old = -1;
}

static void nv_start(s32 type)
{
    // Waits for a fade still in progress; nothing is set up until it is over.
    if (fade_cnt()) return;
    nv_mask = nv_mask_old = -1;
    vms_work.net_step = 1;
    vms_work.msg_shown = 0;
    work_init();
    // Set directly and not through nv_show, so msg_shown stays 0 and a run that meets no trouble
    // ends without a fade-out.
    if (type != 10) vms_work.msg_no = NV_MSG_CHECKING;
    // Type 0 begins with the network counters, the play flag and net_account7 cleared, before the
    // card is looked at.
    if (type == 0) {
        vms_work.net_cnt_flag = 0;
        cs_secret_work.net_cnt1 = cs_secret_work.net_cnt2 = 0;
        cs_secret_work.net_play = 0;
        memset(net_account7, 0, sizeof net_account7);
    }
    if (type == 6) {
        if (vms_work.play_point) d_point_get();
        if (vms_work.vs_point) v_point_get();
    }
}

static void nv_check(s32 type)
{
    // The units are not ready, so the step stays the same and the check is tried again next frame.
    if (nv_mask == -1) return;
    vms_work.net_sub = 0;
    const s32 kept = vms_work.kept;
    // Each test runs only if the one before it passed: a card in the kept drive, then its system
    // file with the right date, then a network file on the same drive. The messages below depend
    // on how far this got.
    const bool in_use = vms_work.card_used && vms_card_ck(kept) > 0;
    const bool files = in_use && vms_card_sys_ck(kept) > 0 && vms_date_ck(kept);
    const bool net = files && nv_reported(vms_ports_net_ck(), kept);
    // Type 10 only verifies: it compares the key at once and neither loads nor saves. Success goes
    // to step 4, its finishing step. A nonzero vms_net_key_ck counts as a mismatch, here as in
    // nv_load.
    if (type == 10) {
        if (net && !vms_net_key_ck()) {
            vms_work.net_step = 4;
        } else if (in_use) {
            nv_msg(3, 0, NV_MSG_CHANGED);
        } else {
            nv_msg(3, 1, NV_MSG_NO_CARD);
        }
        return;
    }
    vms_work.task_step = 0;
    // Type 0 can do without a network file. With the system file in order and the drive in
    // vms_ports_save_ck's mask, it skips the load, having nothing to read, and goes to the save.
    // In other cases where the system file fails, type 0 follows the common path below.
    if (type == 0 && files) {
        if (net)
            vms_work.net_step = 3;
        else if (nv_reported(vms_ports_save_ck(), kept))
            vms_work.net_step = 4;
        else
            nv_msg(5, 1, NV_MSG_NO_CARD);
        return;
    }
    // A card that is present but fails a later test is reported as changed; no usable card goes
    // straight to the no-card message.
    if (net)
        vms_work.net_step = 3;
    else if (in_use)
        nv_msg(5, 0, NV_MSG_CHANGED);
    else
        nv_msg(5, 1, NV_MSG_NO_CARD);
}

static void nv_load(s32 type)
{
    // Sub-step 0 calls the load each frame until it stops running; the key is compared a frame
    // later, in sub-step 1, once the data is in.
    if (vms_work.net_sub == 0) {
        const s32 r = vms_data_load(VMS_NETWORK, vms_work.kept);
        if (r == VMS_RUNNING) return;
        if (r != BU_OK)
            nv_msg(5, 1, type == 0 ? NV_MSG_SAVE : NV_MSG_READ);
        else
            vms_work.net_sub = 1;
        return;
    }
    if (vms_net_key_ck()) {
        nv_msg(5, 0, NV_MSG_CHANGED);
        return;
    }
    vms_work.net_step = 4;
    vms_work.net_sub = 0;
    // These changes are made between the load and the save, so they act on the state just read
    // from the card and precede its writing back.
    if (type == 1 || type == 2)
        vms_net_cnt_up();
    else if (type == 5)
        vms_work.net_cnt_flag = 1;
    else if (type == 6)
        vms_work.net_cnt_flag = 0;
}

static void nv_save(s32 type)
{
    const s32 r = vms_task_save_all(vms_work.kept, 1);
    if (r == VMS_TASK_RUNNING) return;
    // The date is kept only after a complete save, as vms_date_ck compares the card with it at the
    // next check.
    if (r == VMS_TASK_DONE) {
        vms_work.net_step = 6;
        vms_date_keep(vms_work.kept);
        return;
    }
    // Takes back the flag nv_load raised for type 5, since the save did not succeed; a retry loads
    // again and raises it again.
    if (type == 5) vms_work.net_cnt_flag = 0;
    nv_msg(5, 1, NV_MSG_SAVE);
}

/* The message step; a card pulled or put in the kept drive, or a mount pending, checks
   again. */
static s32 nv_message()
{
    const s32 kept = vms_work.kept;
    // A kept drive out of range gives an empty bit, so no change of cards can match it and the
    // shift stays valid.
    const s32 b = kept >= 0 && kept < VMS_DRIVES ? 1 << kept : 0;
    // The exclusive or leaves the bits that differ between the frames. With drive 2 kept, a mask
    // going from 5 to 1 leaves 4 and starts the check again, while a change in another drive is
    // ignored. This comes before the sub-steps, so it also interrupts an open question or the
    // closing fade.
    if (nv_mask == -1 || ((nv_mask_old ^ nv_mask) & b)) {
        vms_work.net_step = 2;
        vms_work.net_sub = 0;
        return NET_VMS_RUNNING;
    }
    const bool go = nv_sw & (MSW_DECIDE | MSW_CANCEL);
    switch (vms_work.net_sub) {
    case 0:
        if (go) {
            vms_work.net_sub = 1;
            nv_show(NV_MSG_NO_CARD);
        }
        break;
    case 1:
        if (go) {
            vms_work.net_sub = 2;
            // The question opens with retry selected, so a quick second press does not give up the
            // card.
            vms_work.answer = NV_ANS_RETRY;
            nv_show(NV_MSG_GO_ON);
        }
        break;
    case 2:
        if (nv_sw & MSW_DECIDE) {
            const u8 a = vms_work.answer & 0x7F;
            // Bit 7 marks the answer as given. Going on is answer 0, and without the bit it would
            // look at once like the 0 the message window writes when its selector has closed.
            // Retry becomes 0x81, going on 0x80.
            vms_work.answer = a | 0x80;
            vms_work.net_sub = a == NV_ANS_RETRY ? 3 : 4;
        } else if (nv_sw & MSW_CANCEL) {
            // Cancel counts as a retry; 0xFF is nonzero, so sub-step 3 still waits for the window
            // to close.
            vms_work.net_sub = 3;
            vms_work.answer = 0xFF;
        } else {
            vms_work.answer = (u8)lr_select_loop(nv_sw, vms_work.answer & 0x7F, 1);
        }
        break;
    case 3:
        if (vms_work.answer == 0) {
            vms_work.net_step = 2;
            vms_work.net_sub = 0;
        }
        break;
    case 4:
        if (vms_work.answer == 0) {
            // The player goes on without the card: the fade-out starts once the window has closed,
            // and sub-step 5 returns NET_VMS_OFF when it is over.
            fade_set(NV_FADE_BLACK, 10, 1);
            vms_work.net_sub = 5;
        }
        break;
    default:
        if (!fade_cnt()) return NET_VMS_OFF;
        break;
    }
    return NET_VMS_RUNNING;
}

/* The end: straight on when nothing was shown, else after a fade-out. */
static s32 nv_done(bool faded)
{
    if (faded) return fade_cnt() ? NET_VMS_RUNNING : NET_VMS_OK;
    if (!vms_work.msg_shown) return NET_VMS_OK;
    // Moves to the step that calls this function with faded set: from 4 to 5 for type 10, from 6
    // to 7 for the others.
    vms_work.net_step++;
    fade_set(NV_FADE_BLACK, 10, 1);
    return NET_VMS_RUNNING;
}

// Runs one step each frame. Steps 0 to 2 are shared; after them type 10 uses 3 for the message and
// 4 and 5 to finish, while the other types load in 3, save in 4, show messages in 5 and finish in
// 6 and 7. The type must therefore stay the same until the run ends.
s32 net_vms_main(s32 type)
{
    // The old mask is saved before the new one is read, and both are read once a frame, so that
    // the steps compare two successive frames.
    nv_mask_old = nv_mask;
    nv_mask = vms_check_unit();
    nv_sw = menu_sw_get(3);
    if (type < 0 || (type > 6 && type != 10)) return NET_VMS_OFF;
    const bool t10 = type == 10;
    switch (vms_work.net_step) {
    case 0:
        nv_start(type);
        break;
    // The message window is set up one frame after nv_start has called work_init, and before any
    // check can ask for a message.
    case 1:
        vms_work.net_step = 2;
        dm0d_vm_win_set();
        break;
    case 2:
        nv_check(type);
        break;
    case 3:
        if (t10) return nv_message();
        nv_load(type);
        break;
    case 4:
        if (t10) return nv_done(false);
        nv_save(type);
        break;
    case 5:
        if (t10) return nv_done(true);
        return nv_message();
    case 6:
        if (!t10) return nv_done(false);
        break;
    case 7:
        if (!t10) return nv_done(true);
        break;
    }
    // A step that has just finished its work still reports running; the result comes from nv_done
    // or nv_message in a later frame.
    return NET_VMS_RUNNING;
}
} /* namespace GAME_NS */
