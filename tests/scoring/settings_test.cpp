#include <gtest/gtest.h>

#include "scoring/settings.h"

namespace vimora {
namespace {

TEST(DefaultSettings, SwitchesAndWeightsHoldTheirSingleValues) {
    ChartState state;
    initChartState(state);
    loadDefaultSettings(state);
    EXPECT_EQ(state.chartSettings[15], 1.0f);
    EXPECT_EQ(state.chartSettings[16], 1.0f);
    EXPECT_TRUE(diagnosticListingOn(state));
    EXPECT_EQ(double(state.houseBasePower[8]), 10.899999618530273);
    EXPECT_EQ(double(state.housePowerFalloff[8]), 0.8999999761581421);
    EXPECT_EQ(double(state.housePowerFalloff[9]), 0.699999988079071);
    EXPECT_EQ(double(state.housePowerFalloff[12]), 0.699999988079071);
    EXPECT_EQ(double(state.houseBasePower[11]), 11.899999618530273);
    EXPECT_EQ(double(state.houseBasePower[12]), 9.300000190734863);
}

TEST(DefaultSettings, WholeTableIncludingUnreadSlots) {
    ChartState state;
    initChartState(state);
    loadDefaultSettings(state);
    const float expected[41] = {0, 8, 8, 8, 8, 8, 1, 2, 4, 4, 5, 0, 0, 8, 6, 1, 1, 1,
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                12, 15, 18, 64, 65, 75, 76, 80};
    for (int i = 0; i <= 40; ++i) {
        EXPECT_EQ(state.chartSettings[std::size_t(i)], expected[i]) << "setting " << i;
    }
    const float base[13] = {0, 15, 8.5f, 8, 14, 7.5f, 7, 14.5f, 10.9f, 10, 15, 11.9f, 9.3f};
    const float fall[13] = {0, 2, 0.5f, 0.5f, 2, 0.5f, 0.5f, 2, 0.9f, 0.7f, 2, 1, 0.7f};
    for (std::size_t h = 0; h <= 12; ++h) {
        EXPECT_EQ(state.houseBasePower[h], base[h]) << "house " << h;
        EXPECT_EQ(state.housePowerFalloff[h], fall[h]) << "house " << h;
    }
}

TEST(DefaultSettings, ReloadRestoresTheDefaults) {
    ChartState state;
    initChartState(state);
    loadDefaultSettings(state);
    state.chartSettings[15] = 0;
    state.houseBasePower[8] = 3;
    loadDefaultSettings(state);
    EXPECT_EQ(state.chartSettings[15], 1.0f);
    EXPECT_EQ(state.houseBasePower[8], 10.9f);
}

TEST(DefaultSettings, ListingIsOnOnlyForExactlyOne) {
    ChartState state;
    initChartState(state);
    loadDefaultSettings(state);
    for (float value : {0.0f, 2.0f, 1.0001f, 0.9999f}) {
        state.chartSettings[15] = value;
        EXPECT_FALSE(diagnosticListingOn(state)) << value;
    }
}

}  // namespace
}  // namespace vimora
