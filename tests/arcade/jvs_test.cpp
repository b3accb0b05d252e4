// The players through the JVS I/O board: one node's and two nodes' replies into the switch
// records, a failed reply, the two test switches, the console pad on a card port, and the
// probe of the board at start-up.
#include "arcade_rig.h"
#include "game/jamma.h"
#include "game/pad.h"
#include "game/sys_set.h"
#include "vazir/nl_am.h"

#include <cstring>

using namespace arcade;

namespace {
struct ArcadeJvs : ArcadeSuite {
    static void SetUpTestSuite() {}
    void SetUp() override
    {
        ArcadeSuite::SetUp();
        Sys = &sys_work;
        nlaJAMMAInit();
        jamma_init();
        memset(sw_work, 0, sizeof sw_work);
        sys_sw = board_sw = {};
    }
    // Node n's reply: status, system byte, two players' words.
    static void reply(int node, u8 status, u8 sys, u16 p1, u16 p2, u8 status2 = 0)
    {
        u8* r = nlaJAMMAInput + node * NLA_JAMMA_REPLY;
        nlaJAMMAAcknowledgeIndex[node][0] = 0;
        nlaJAMMAAcknowledgeIndex[node][1] = 6;
        const u8 b[7] = {status, sys, u8(p1 >> 8), u8(p1), u8(p2 >> 8), u8(p2), status2};
        memcpy(r, b, sizeof b);
    }
};
} // namespace

TEST_F(ArcadeJvs, OneNodesReplyGivesBothPlayersAndTheSystemWord)
{
    reply(1, 1, 0, 0x8200, 0x0410);
    jamma_read();
    EXPECT_EQ(sw_work[0].now, 0x8200);
    EXPECT_EQ(sw_work[0].trigger, 0x8200);
    EXPECT_EQ(sw_work[1].now, 0x0410);
    reply(1, 1, 0, 0x0200, 0x0410);
    jamma_read();
    EXPECT_EQ(sw_work[0].release, 0x8000);
    EXPECT_EQ(sw_work[0].trigger, 0);
    EXPECT_EQ(sw_work[1].old, 0x0410);

    // A failed reply keeps what is held and reports no edges.
    reply(1, 0, 0, 0x1234, 0x5678);
    jamma_read();
    EXPECT_EQ(sw_work[0].now, 0x0200);
    EXPECT_EQ(sw_work[1].now, 0x0410);
    EXPECT_EQ(sw_work[0].trigger | sw_work[0].release | sw_work[1].trigger, 0);

    // The reply's reset byte clears both players' sticks.
    sw_work[0].analog_x = sw_work[1].analog_y = 50;
    reply(1, 1, 0, 0, 0, 1);
    jamma_read();
    EXPECT_EQ(sw_work[0].analog_x | sw_work[1].analog_y, 0);
}

TEST_F(ArcadeJvs, TwoNodesDriveOnePlayerEach)
{
    nlaJAMMANodes = 2;
    nlaJAMMAInfo[2] = nlaJAMMAInfo[1];
    jamma_init();
    EXPECT_EQ(jamma_cnt, 2);
    EXPECT_EQ(jamma_err, JAMMA_OK);
    reply(2, 1, 0x80, 0x2000, 0xFFFF); // node 2: player 1, from its first player's bytes
    reply(1, 1, 0x01, 0x0040, 0xFFFF); // node 1: player 2
    jamma_read();
    EXPECT_EQ(sw_work[0].now, 0x2000);
    EXPECT_EQ(sw_work[1].now, 0x0040);
    EXPECT_EQ(sys_sw.now, 0x81);
    // Node 1 fails: player 2 keeps his word, the system word takes node 2's alone.
    reply(1, 0, 0x01, 0x0100, 0);
    reply(2, 1, 0, 0x1000, 0);
    jamma_read();
    EXPECT_EQ(sw_work[1].now, 0x0040);
    EXPECT_EQ(sw_work[1].trigger, 0);
    EXPECT_EQ(sw_work[0].now, 0x1000);
    EXPECT_EQ(sys_sw.now, 0);
}

TEST_F(ArcadeJvs, EitherTestSwitchEntersTheTestState)
{
    struct Case {
        u8 sys;   // the JVS system byte
        u8 board; // the board's own switch byte (active low)
        bool test;
    };
    const Case cases[] = {{0, 0xFF, false},
                          {0x80, 0xFF, true},
                          {0, 0xEF, true},
                          {0x40, 0xDF, false}}; // the service switch is no test switch
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sys) << " " << int(c.board));
        sys_sw = board_sw = {};
        Sys->task = 1;
        Sys->mode = 5;
        reply(1, 1, c.sys, 0, 0);
        nlaInput6149[5] = c.board;
        jamma_read();
        EXPECT_EQ(test_sw_ck(), c.test ? 1 : 0);
        EXPECT_EQ(Sys->task, c.test ? 3 : 1);
        EXPECT_EQ(Sys->mode, c.test ? 0 : 5);
        if (c.test) {
            EXPECT_EQ(task_wait, 3);
        }
    }
    nlaInput6149[5] = 0xFF;
}

TEST_F(ArcadeJvs, TheProbeWantsTwoPlayersTenSwitchesAndTwoCoinSlots)
{
    struct Case {
        s32 nodes;
        u8 players, switches, coins; // of node 1 (node 2 the same, when there is one)
        u8 players2;                 // node 2's players
        s32 err;
    };
    const Case cases[] = {
        {0, 2, 13, 2, 2, JAMMA_NONE},  {1, 2, 13, 2, 2, JAMMA_OK},    {1, 2, 10, 2, 2, JAMMA_OK},
        {1, 1, 13, 2, 2, JAMMA_SHORT}, {1, 2, 9, 2, 2, JAMMA_SHORT},  {1, 2, 13, 1, 2, JAMMA_SHORT},
        {2, 2, 13, 2, 2, JAMMA_OK},    {2, 2, 13, 2, 1, JAMMA_SHORT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nodes << " " << int(c.players) << " "
                                        << int(c.switches) << " " << int(c.coins));
        nlaJAMMANodes = c.nodes;
        for (int n : {1, 2}) {
            nlaJAMMAInfo[n].players = n == 2 ? c.players2 : c.players;
            nlaJAMMAInfo[n].switches = c.switches;
            nlaJAMMAInfo[n].coin_slots = c.coins;
        }
        jamma_init();
        EXPECT_EQ(jamma_cnt, c.nodes);
        EXPECT_EQ(jamma_err, c.err);
    }
}

TEST_F(ArcadeJvs, NoConsolePadIsMergedWithoutACardServiceForIt)
{
    // Card mode 2 asks for the pads on the card ports; this build's peripheral calls give no
    // record, so the JVS word stands.
    conf_vms_mode = 2;
    reply(1, 1, 0, 0x0800, 0);
    jamma_read();
    EXPECT_EQ(sw_work[0].now, 0x0800);
    conf_vms_mode = 0;
}
