// The stored records of a pool, field by field in file order. Each record's
// Fields() list is the one place its byte layout is written: the codec in
// RecordCodec.h reads and writes every record through it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "model/FieldKind.h"
#include "model/PathField.h"
#include "model/Text.h"

namespace zb {

// Holds a pool's settings in one block. The stored order comes from Fields() and the widths from
// the member types, so a new member is not stored until it is listed there. There is no alignment
// in the file: StandardPoints starts at byte 1 and FtpChunkSize at byte 2795, which is why the
// struct cannot be written as raw memory. Offsets in these comments count from 0.
struct SetupRecord {
    // The codec works on spans of exactly this many bytes, so the field widths have to add up to
    // it: EmailDeployMode ends at 6805 and the 3195 bytes of Padding complete 10000. The same
    // number is kPairingsOffset in PoolLayout.h.
    static constexpr std::size_t kSize = 10000;

    // The number in the name of a reserved field of this record is its byte place counted from 1.
    // Reserved52 follows 1 + 12 + 4 + 30 + 2 + 2 = 51 bytes, so it starts at place 52, offset 51.
    // Reserved75, Reserved367, Reserved398, Reserved523, Reserved930 and Reserved2082 fit the same
    // count, which makes them handy checks after a change.
    Text<1> Reserved1{};
    // Six entries counted from 0. Pool::StandardPointsR keeps its working copies at 1 to 6 in an
    // array of seven, so index 6 is valid there and out of range here.
    std::array<std::int16_t, 6> StandardPoints{};
    Text<4> Year{};
    Text<30> ContactName{};
    std::int16_t SeedScoringType{};
    std::int16_t TieBreakersOff{};
    Text<20> Reserved52{};
    // Two bytes at offset 71. A change in width of anything above it would make existing files
    // deliver other bytes as their tag.
    std::int16_t FormatTag{};
    Text<1> EntrySheetStyle{};
    Text<1> Reserved75{};
    Text<3> DataVersion{};
    std::int16_t PoolSize{};
    // An array is one field to the visitor and is named once in kPlainText, however many entries
    // it has. The four locations are stored end to end, 4 x 25 bytes from 80 to 179.
    std::array<Text<25>, 4> RegionLocation{};
    Text<25> FinalsLocation{};
    std::array<Text<20>, 4> RegionDate{};
    Text<20> FinalsDate{};
    Text<1> UseTeamRecords{};
    std::array<Text<15>, 4> RegionName{};
    Text<1> Reserved367{};
    Text<30> TourneyName{};
    Text<70> Reserved398{};
    std::array<std::int16_t, 3> TieBreaker{};
    std::array<Text<15>, 3> PlayerInfoLabel{};
    Text<1> StandardScoring{};
    Text<1> SeedScoring{};
    Text<1> UnderdogScoring{};
    Text<1> UnderdogMode{};
    Text<1> Reserved523{};
    Text<1> SeedBasis{};
    std::array<std::int16_t, 6> UnderdogPoints{};
    Text<200> ReportComments{};
    Text<1> SelectFromTeamList{};
    Text<1> NetworkDeploy{};
    // The type alone classes this field, so its name must stay out of kPlainText. Adding it there
    // would make the list one name longer than the number of bare text fields, and the check in
    // Records.cpp would stop the build. The same holds for the address, program line and markup
    // fields below.
    PathField<100> NetworkFolder{};
    Text<1> NetworkAllowEntries{};
    Text<1> NetworkPendingOnly{};
    std::array<Text<15>, 2> PlayerFlagLabel{};
    Text<1> NetworkAllowView{};
    AddressField<50> ContactEmail{};
    std::int16_t RouteUsing{};
    std::int16_t RouteMailDefault{};
    std::array<std::int16_t, 2> PlayerFlagDefault{};
    Text<1> Reserved930{};
    Text<200> WebCommentsBefore{};
    std::array<Text<1>, 5> WebInclude{};
    std::array<Text<1>, 5> WebRequired{};
    Text<1> WebDeployType{};
    Text<1> WebScriptType{};
    ProgramLineField<50> PerlPath{};
    PathField<25> WebScriptFile{};
    PathField<25> WebDataFile{};
    PathField<100> WebScriptPath{};
    PathField<100> WebDataPath{};
    Text<1> WebSettingsSaved{};
    PathField<255> WebFolder{};
    // As long as PairingsRecord::Result, 64 values, and so one longer than the 63 entries of
    // PlayerRecord::Picks; a copy between the two must not run over the full length.
    std::array<std::int16_t, 64> DefaultPicks{};
    PathField<255> OutputFolder{};
    Text<1> Reserved2082{};
    Text<200> WebCommentsAfter{};
    AddressField<50> WebSendTo{};
    Text<15> PlayerIdLabel{};
    std::array<Text<15>, 7> RoundName{};
    Text<1> LockPlayers{};
    Text<1> LockDefaultPicks{};
    Text<1> LockResults{};
    Text<1> PlayInRegion{};
    std::int16_t LoadTeams{};
    std::int16_t LoadShortTeams{};
    std::int16_t LoadRecords{};
    std::int16_t LoadLocations{};
    std::int16_t LoadRegions{};
    std::int16_t LoadTeams6465{};
    std::array<std::int16_t, 4> RegionMap{};
    std::int16_t RealTeamCount{};
    std::int16_t TemplateCode{};
    std::int16_t LoadSeeds{};
    std::array<std::int16_t, 6> SeedMultiplier{};
    AddressField<100> FtpHost{};
    Text<50> FtpUser{};
    // A blank here does not prove that no password is stored: one that could not be unprotected is
    // held aside in Pool::KeptFtpPassword. Code that saves the record has to look at both.
    Text<50> FtpPassword{};
    PathField<100> FtpReportDir{};
    Text<1> FtpTransferMode{};
    // The one 32-bit number of this record. Narrowing it to 16 bits would move each field behind
    // it by two bytes and leave the record at 9998.
    std::int32_t FtpChunkSize{};
    std::int16_t FtpPromptMode{};
    Text<1> FtpForWebReports{};
    Text<1> FtpForPdfReports{};
    Text<1> FtpForExports{};
    AddressField<100> FtpReportUrl{};
    Text<1> FtpLaunchAfterUpload{};
    Text<1> FtpForWebDeploy{};
    PathField<100> FtpScriptDir{};
    Text<1> RoundByRound{};
    Text<1> AutoReseed{};
    std::int16_t PriorGamesPlayed{};
    std::int16_t ReportPoolSize{};
    std::int16_t RoundsAtATime{};
    std::int16_t DuplicateFoundAction{};
    std::int16_t DuplicateNotFoundAction{};
    Text<1> IncludeTies{};
    Text<1> PairingsLoaded{};
    Text<1> WebAllowComments{};
    Text<1> ImportComments{};
    // Rules, prizes and news each take a text of 1000 bytes, a source of 1 and a file path of 250,
    // together 1251. Pool::TypedTextsFromOthers has one flag for each of the three texts, in the
    // order rules, prizes, news, so its index 2 belongs to NewsText further down.
    MarkupField<1000> RulesText{};
    Text<1> RulesSource{};
    PathField<250> RulesFile{};
    MarkupField<1000> PrizesText{};
    Text<1> PrizesSource{};
    PathField<250> PrizesFile{};
    std::int16_t WebPoolId{};
    Text<1> WebReceiptMode{};
    Text<1> WebPlayerCopy{};
    std::int16_t TieBreakTiming{};
    // Like FtpPassword it may be blank while the bytes read from the file wait in
    // Pool::KeptWebAccountPassword.
    Text<10> WebAccountPassword{};
    Text<1> WebEntryInPackage{};
    std::int16_t WebSiteHomePage{};
    std::int16_t WebSitePageUsage{};
    Text<1> WebSiteNews{};
    Text<1> WebSiteRules{};
    Text<1> WebSitePrizes{};
    Text<1> WebSiteTopPlayers{};
    Text<1> WebSiteCustomLinks{};
    Text<1> WebSiteReportLinks{};
    Text<1> WebSiteMenu{};
    MarkupField<1000> NewsText{};
    Text<1> NewsSource{};
    PathField<250> NewsFile{};
    Text<1> FtpForWebSite{};
    Text<1> EmailDeployMode{};
    // A new field takes its bytes from here, so that the total stays the same and earlier offsets
    // do not move. An int16 listed just before Padding would need Text<3193>; existing files then
    // deliver for it whatever their padding holds.
    Text<3195> Padding{};

    // Its text fields that hold plain text, each decided when it was added;
    // a field of another kind has the type of its kind (FieldKind.h).
    static constexpr std::string_view kPlainText =
        "Reserved1 Year ContactName Reserved52 EntrySheetStyle Reserved75 DataVersion RegionLocation "
        "FinalsLocation RegionDate FinalsDate UseTeamRecords RegionName Reserved367 TourneyName Reserved398 "
        "PlayerInfoLabel StandardScoring SeedScoring UnderdogScoring UnderdogMode Reserved523 SeedBasis "
        "ReportComments SelectFromTeamList NetworkDeploy NetworkAllowEntries NetworkPendingOnly "
        "PlayerFlagLabel NetworkAllowView Reserved930 WebCommentsBefore WebInclude WebRequired WebDeployType "
        "WebScriptType WebSettingsSaved Reserved2082 WebCommentsAfter PlayerIdLabel RoundName LockPlayers "
        "LockDefaultPicks LockResults PlayInRegion FtpUser FtpPassword FtpTransferMode FtpForWebReports "
        "FtpForPdfReports FtpForExports FtpLaunchAfterUpload FtpForWebDeploy RoundByRound AutoReseed "
        "IncludeTies PairingsLoaded WebAllowComments ImportComments RulesSource PrizesSource WebReceiptMode "
        "WebPlayerCopy WebAccountPassword WebEntryInPackage WebSiteNews WebSiteRules WebSitePrizes "
        "WebSiteTopPlayers WebSiteCustomLinks WebSiteReportLinks WebSiteMenu NewsSource FtpForWebSite "
        "EmailDeployMode Padding";

    // Self is deduced, so the one list serves a const record when encoding and a writable one when
    // decoding. Each member is passed by reference: the decoder writes through it and
    // EncodedPlaceOf compares its address. The order of the calls is the order in the file.
    // Swapping two lines of equal width still compiles and still adds up to 10000, but exchanges
    // two values in existing files.
    template <class Self, class Visitor>
    static constexpr void Fields(Self& r, Visitor&& v) {
        v("Reserved1", r.Reserved1);
        v("StandardPoints", r.StandardPoints);
        v("Year", r.Year);
        v("ContactName", r.ContactName);
        v("SeedScoringType", r.SeedScoringType);
        v("TieBreakersOff", r.TieBreakersOff);
        v("Reserved52", r.Reserved52);
        v("FormatTag", r.FormatTag);
        v("EntrySheetStyle", r.EntrySheetStyle);
        v("Reserved75", r.Reserved75);
        v("DataVersion", r.DataVersion);
        v("PoolSize", r.PoolSize);
        // Starts at byte 80. Locations, dates and names of the regions are three separate arrays,
        // with the values for the finals stored after the first and the second of them.
        v("RegionLocation", r.RegionLocation);
        v("FinalsLocation", r.FinalsLocation);
        v("RegionDate", r.RegionDate);
        v("FinalsDate", r.FinalsDate);
        v("UseTeamRecords", r.UseTeamRecords);
        v("RegionName", r.RegionName);
        v("Reserved367", r.Reserved367);
        v("TourneyName", r.TourneyName);
        v("Reserved398", r.Reserved398);
        // Starts at byte 467, behind the 70 bytes of Reserved398. Leaving out a reserved field
        // because nothing reads it would pull this and each later field forward.
        v("TieBreaker", r.TieBreaker);
        v("PlayerInfoLabel", r.PlayerInfoLabel);
        v("StandardScoring", r.StandardScoring);
        v("SeedScoring", r.SeedScoring);
        v("UnderdogScoring", r.UnderdogScoring);
        v("UnderdogMode", r.UnderdogMode);
        v("Reserved523", r.Reserved523);
        v("SeedBasis", r.SeedBasis);
        v("UnderdogPoints", r.UnderdogPoints);
        v("ReportComments", r.ReportComments);
        v("SelectFromTeamList", r.SelectFromTeamList);
        v("NetworkDeploy", r.NetworkDeploy);
        // Starts at byte 738 and takes 100 bytes, so NetworkAllowEntries is at 838. The path's
        // type has no influence on the layout beyond its width.
        v("NetworkFolder", r.NetworkFolder);
        v("NetworkAllowEntries", r.NetworkAllowEntries);
        v("NetworkPendingOnly", r.NetworkPendingOnly);
        v("PlayerFlagLabel", r.PlayerFlagLabel);
        v("NetworkAllowView", r.NetworkAllowView);
        v("ContactEmail", r.ContactEmail);
        v("RouteUsing", r.RouteUsing);
        v("RouteMailDefault", r.RouteMailDefault);
        v("PlayerFlagDefault", r.PlayerFlagDefault);
        v("Reserved930", r.Reserved930);
        v("WebCommentsBefore", r.WebCommentsBefore);
        // Five single bytes at 1130 to 1134, and the five of WebRequired at 1135 to 1139. The two
        // arrays are stored one after the other and not entry by entry.
        v("WebInclude", r.WebInclude);
        v("WebRequired", r.WebRequired);
        v("WebDeployType", r.WebDeployType);
        v("WebScriptType", r.WebScriptType);
        v("PerlPath", r.PerlPath);
        v("WebScriptFile", r.WebScriptFile);
        v("WebDataFile", r.WebDataFile);
        v("WebScriptPath", r.WebScriptPath);
        v("WebDataPath", r.WebDataPath);
        v("WebSettingsSaved", r.WebSettingsSaved);
        v("WebFolder", r.WebFolder);
        // Starts at byte 1698 and takes 128 bytes, ending where OutputFolder begins at 1826.
        v("DefaultPicks", r.DefaultPicks);
        v("OutputFolder", r.OutputFolder);
        v("Reserved2082", r.Reserved2082);
        v("WebCommentsAfter", r.WebCommentsAfter);
        v("WebSendTo", r.WebSendTo);
        v("PlayerIdLabel", r.PlayerIdLabel);
        v("RoundName", r.RoundName);
        v("LockPlayers", r.LockPlayers);
        v("LockDefaultPicks", r.LockDefaultPicks);
        v("LockResults", r.LockResults);
        v("PlayInRegion", r.PlayInRegion);
        // Six 16-bit values in a row start here, at byte 2456, and end at 2467; RegionMap follows
        // with 8 bytes. LoadSeeds is not among them but stands at 2480, behind TemplateCode.
        v("LoadTeams", r.LoadTeams);
        v("LoadShortTeams", r.LoadShortTeams);
        v("LoadRecords", r.LoadRecords);
        v("LoadLocations", r.LoadLocations);
        v("LoadRegions", r.LoadRegions);
        v("LoadTeams6465", r.LoadTeams6465);
        v("RegionMap", r.RegionMap);
        v("RealTeamCount", r.RealTeamCount);
        v("TemplateCode", r.TemplateCode);
        v("LoadSeeds", r.LoadSeeds);
        v("SeedMultiplier", r.SeedMultiplier);
        // The transfer settings start at byte 2494. They are not all together: FtpForWebSite is
        // stored near the end, at 6803.
        v("FtpHost", r.FtpHost);
        v("FtpUser", r.FtpUser);
        v("FtpPassword", r.FtpPassword);
        v("FtpReportDir", r.FtpReportDir);
        v("FtpTransferMode", r.FtpTransferMode);
        v("FtpChunkSize", r.FtpChunkSize);
        v("FtpPromptMode", r.FtpPromptMode);
        v("FtpForWebReports", r.FtpForWebReports);
        v("FtpForPdfReports", r.FtpForPdfReports);
        v("FtpForExports", r.FtpForExports);
        v("FtpReportUrl", r.FtpReportUrl);
        v("FtpLaunchAfterUpload", r.FtpLaunchAfterUpload);
        v("FtpForWebDeploy", r.FtpForWebDeploy);
        v("FtpScriptDir", r.FtpScriptDir);
        // Starts at byte 3006, after the 100 bytes of FtpScriptDir.
        v("RoundByRound", r.RoundByRound);
        v("AutoReseed", r.AutoReseed);
        v("PriorGamesPlayed", r.PriorGamesPlayed);
        v("ReportPoolSize", r.ReportPoolSize);
        v("RoundsAtATime", r.RoundsAtATime);
        v("DuplicateFoundAction", r.DuplicateFoundAction);
        v("DuplicateNotFoundAction", r.DuplicateNotFoundAction);
        v("IncludeTies", r.IncludeTies);
        v("PairingsLoaded", r.PairingsLoaded);
        v("WebAllowComments", r.WebAllowComments);
        v("ImportComments", r.ImportComments);
        // The rules start at byte 3022 and end at 4272, the prizes follow from 4273 to 5523. The
        // news is stored apart, from 5552 to 6802.
        v("RulesText", r.RulesText);
        v("RulesSource", r.RulesSource);
        v("RulesFile", r.RulesFile);
        v("PrizesText", r.PrizesText);
        v("PrizesSource", r.PrizesSource);
        v("PrizesFile", r.PrizesFile);
        v("WebPoolId", r.WebPoolId);
        v("WebReceiptMode", r.WebReceiptMode);
        v("WebPlayerCopy", r.WebPlayerCopy);
        // A 16-bit value between single-byte texts, at 5528. WebAccountPassword therefore starts
        // at 5530.
        v("TieBreakTiming", r.TieBreakTiming);
        v("WebAccountPassword", r.WebAccountPassword);
        v("WebEntryInPackage", r.WebEntryInPackage);
        v("WebSiteHomePage", r.WebSiteHomePage);
        v("WebSitePageUsage", r.WebSitePageUsage);
        v("WebSiteNews", r.WebSiteNews);
        v("WebSiteRules", r.WebSiteRules);
        v("WebSitePrizes", r.WebSitePrizes);
        v("WebSiteTopPlayers", r.WebSiteTopPlayers);
        v("WebSiteCustomLinks", r.WebSiteCustomLinks);
        v("WebSiteReportLinks", r.WebSiteReportLinks);
        v("WebSiteMenu", r.WebSiteMenu);
        v("NewsText", r.NewsText);
        v("NewsSource", r.NewsSource);
        v("NewsFile", r.NewsFile);
        v("FtpForWebSite", r.FtpForWebSite);
        v("EmailDeployMode", r.EmailDeployMode);
        // Must stay the last call, since it fills bytes 6805 to 9999.
        v("Padding", r.Padding);
    }
};

// Holds the titles, columns, fonts, colours and page settings of the reports. It takes the room
// between kReportOffset and kPlayersOffset, 20000 + 15000 = 35000, so a longer record would run
// into the players. Members that belong together by name are often far apart; their places are
// fixed by the stored order, and grouping them anew in Fields() would change the meaning of
// existing files.
struct ReportRecord {
    static constexpr std::size_t kSize = 15000;

    Text<1> Reserved1{};
    Text<30> Reserved2{};
    Text<20> Reserved3{};
    Text<10> Reserved4{};
    Text<10> Reserved5{};
    // Ten titles of 25 bytes each stand here in a row, from 71 to 320. The titles of the
    // tournament summary, the player summary, the package and others are stored further down, so a
    // loop over this stretch does not meet every title.
    Text<25> PickSheetTitle{};
    Text<25> CurrentStandingsTitle{};
    Text<25> ProjectedStandingsTitle{};
    Text<25> ConfigurableStandingsTitle{};
    Text<25> PlayerListingTitle{};
    Text<25> PlayerPicksTitle{};
    Text<25> TournamentResultsTitle{};
    Text<25> ChampionsSummaryTitle{};
    Text<25> TournamentScenariosTitle{};
    Text<25> TournamentHistoryTitle{};
    Text<1> Reserved6{};
    Text<1> Reserved7{};
    // The Break settings are one byte of text, and the number that goes with each by name is a
    // separate 16-bit member: CurrentStandingsBreak is at byte 323 and CurrentStandingsBreakCount
    // at 373.
    Text<1> CurrentStandingsBreak{};
    Text<1> CurrentStandingsShow{};
    Text<1> ProjectedStandingsBreak{};
    Text<1> ProjectedStandingsShow{};
    Text<1> ConfigurableStandingsBreak{};
    Text<1> Reserved8{};
    Text<1> PlayerSummaryBreak{};
    Text<1> CondenseTeams{};
    Text<1> PlayerListingBreak{};
    Text<1> Reserved9{};
    Text<1> Reserved10{};
    // A number, unlike most of the reserved fields, and for that reason absent from kPlainText;
    // Reserved15 is the other one. Turning either into a Text would call for its name in that
    // list.
    std::int16_t Reserved11{};
    Text<1> Reserved12{};
    Text<1> Reserved13{};
    Text<25> TournamentSummaryTitle{};
    Text<1> Reserved14{};
    Text<1> PlayerListingFilter{};
    std::int16_t PlayerListingInfo4Choice{};
    std::int16_t PlayerListingInfo5Choice{};
    std::int16_t SummarySort{};
    std::int16_t CurrentStandingsPlaces{};
    std::int16_t CurrentStandingsBreakCount{};
    std::int16_t Reserved15{};
    std::int16_t HeaderTableBorderSize{};
    std::int16_t ProjectedStandingsPlaces{};
    std::int16_t ProjectedStandingsBreakCount{};
    std::int16_t ConfigurableStandingsBreakCount{};
    std::int16_t PlayerListingBreakCount{};
    Text<1> TournamentScenariosShow{};
    std::int16_t TournamentScenariosPlaces{};
    // Three keys of two bytes are followed by three direction flags of one byte. They match by the
    // number in their names and are not interleaved: key 1 is at byte 390 and its flag at 396.
    Text<2> ConfigurableSort1{};
    Text<2> ConfigurableSort2{};
    Text<2> ConfigurableSort3{};
    Text<1> ConfigurableSortAscending1{};
    Text<1> ConfigurableSortAscending2{};
    Text<1> ConfigurableSortAscending3{};
    Text<12> Reserved16{};
    Text<25> PlayerSummaryTitle{};
    // Each 16-bit colour of this record has a 32-bit member of the same name with Custom in it,
    // stored from HeadingBackCustomColor on. There are 22 of each and both sets run in the same
    // order, so a new colour needs a place in both.
    std::int16_t HeadingBackColor{};
    std::int16_t HeadingForeColor{};
    std::int16_t DataOddForeColor{};
    std::int16_t DataOddBackColor{};
    std::int16_t DataEvenForeColor{};
    std::int16_t DataEvenBackColor{};
    std::int16_t TitleColor{};
    std::int16_t CorrectPickColor{};
    std::int16_t WrongPickColor{};
    std::int16_t NotPlayedColor{};
    Text<25> ReportPackageTitle{};
    std::int16_t PlayerSummaryBreakCount{};
    Text<1> WrongPickStrikeOut{};
    std::int16_t CellPadding{};
    std::int16_t CellSpacing{};
    PathField<100> BackgroundImage{};
    Text<1> Reserved17{};
    Text<1> Reserved18{};
    // Forty numbers with no order, width or alignment arrays beside them. PlayerPicksFieldOn and
    // TournamentResultsFieldOn have the same shape.
    std::array<std::int16_t, 40> PickSheetFieldOn{};
    // A report with columns stores three parallel arrays of 40 and a page usage: 80 + 80 + 240 + 2
    // = 402 bytes. For index k counted from 0, the width is at byte 750 + 2k and the alignment at
    // 830 + 6k. The arrays must keep equal lengths, as one index is meant to fit all three.
    std::array<std::int16_t, 40> CurrentStandingsFieldOrder{};
    std::array<std::int16_t, 40> CurrentStandingsFieldWidth{};
    std::array<Text<6>, 40> CurrentStandingsFieldAlign{};
    std::int16_t CurrentStandingsPageUsage{};
    std::array<std::int16_t, 40> ProjectedStandingsFieldOrder{};
    std::array<std::int16_t, 40> ProjectedStandingsFieldWidth{};
    std::array<Text<6>, 40> ProjectedStandingsFieldAlign{};
    std::int16_t ProjectedStandingsPageUsage{};
    std::array<std::int16_t, 40> ConfigurableStandingsFieldOrder{};
    std::array<std::int16_t, 40> ConfigurableStandingsFieldWidth{};
    std::array<Text<6>, 40> ConfigurableStandingsFieldAlign{};
    std::int16_t ConfigurableStandingsPageUsage{};
    std::array<std::int16_t, 40> PlayerListingFieldOrder{};
    std::array<std::int16_t, 40> PlayerListingFieldWidth{};
    std::array<Text<6>, 40> PlayerListingFieldAlign{};
    std::int16_t PlayerListingPageUsage{};
    std::array<std::int16_t, 40> PlayerPicksFieldOn{};
    std::array<std::int16_t, 40> TournamentResultsFieldOn{};
    std::array<std::int16_t, 40> ChampionsSummaryFieldOrder{};
    std::array<std::int16_t, 40> ChampionsSummaryFieldWidth{};
    std::array<Text<6>, 40> ChampionsSummaryFieldAlign{};
    std::int16_t ChampionsSummaryPageUsage{};
    std::array<std::int16_t, 40> TournamentScenariosFieldOrder{};
    std::array<std::int16_t, 40> TournamentScenariosFieldWidth{};
    std::array<Text<6>, 40> TournamentScenariosFieldAlign{};
    std::int16_t TournamentScenariosPageUsage{};
    std::array<std::int16_t, 40> TournamentHistoryFieldOrder{};
    std::array<std::int16_t, 40> TournamentHistoryFieldWidth{};
    std::array<Text<6>, 40> TournamentHistoryFieldAlign{};
    std::int16_t TournamentHistoryPageUsage{};
    std::array<std::int16_t, 40> TournamentSummaryFieldOrder{};
    std::array<std::int16_t, 40> TournamentSummaryFieldWidth{};
    std::array<Text<6>, 40> TournamentSummaryFieldAlign{};
    std::int16_t TournamentSummaryPageUsage{};
    // Has 75 entries where the other field arrays have 40, so a loop bound cannot be shared with
    // them.
    std::array<std::int16_t, 75> PlayerSummaryFieldOn{};
    std::int16_t ReportPackagePageUsage{};
    // A font is stored as name, bold, italic and size, 50 + 1 + 1 + 2 = 54 bytes. The title's
    // colour is not here but further up, in TitleColor.
    Text<50> TitleFontName{};
    Text<1> TitleBold{};
    Text<1> TitleItalic{};
    std::int16_t TitleSize{};
    // This group carries its colour at the end, which makes it 56 bytes.
    Text<50> SubTitleFontName{};
    Text<1> SubTitleBold{};
    Text<1> SubTitleItalic{};
    std::int16_t SubTitleSize{};
    std::int16_t SubTitleColor{};
    Text<50> AsOfTitleFontName{};
    Text<1> AsOfTitleBold{};
    Text<1> AsOfTitleItalic{};
    std::int16_t AsOfTitleSize{};
    std::int16_t AsOfTitleColor{};
    Text<50> HeadingFontName{};
    Text<1> HeadingBold{};
    Text<1> HeadingItalic{};
    std::int16_t HeadingSize{};
    // Takes the place that the colour has in the two groups before it. Heading colours are stored
    // further up, in HeadingBackColor and HeadingForeColor.
    std::int16_t HeadingAlign{};
    Text<50> DataFontName{};
    Text<1> DataBold{};
    Text<1> DataItalic{};
    std::int16_t DataSize{};
    std::int16_t BodyBackgroundColor{};
    Text<1> FooterStyle{};
    Text<200> CustomFooter{};
    // From the footer on, the colour comes before the font name and not after the size. Code that
    // addresses a font group by relative position has to tell the two orders apart.
    std::int16_t FooterColor{};
    Text<50> FooterFontName{};
    Text<1> FooterBold{};
    Text<1> FooterItalic{};
    std::int16_t FooterSize{};
    // Two paths of 255 bytes, classed by their type, in the midst of plain text fields.
    PathField<255> HeaderHtmlFile{};
    PathField<255> FooterHtmlFile{};
    std::int16_t LineColor{};
    std::int16_t LineSize{};
    Text<1> LineOn{};
    Text<50> Instructions1{};
    Text<50> Instructions2{};
    // This group and the five that follow it, up to PlayerDataSize, share one shape of 56 bytes:
    // colour, name, bold, italic, size. They are stored without a gap from byte 5348, so
    // TieBreakColor is at 5404 and ScoringColor at 5460.
    std::int16_t InstructionsColor{};
    Text<50> InstructionsFontName{};
    Text<1> InstructionsBold{};
    Text<1> InstructionsItalic{};
    std::int16_t InstructionsSize{};
    std::int16_t TieBreakColor{};
    Text<50> TieBreakFontName{};
    Text<1> TieBreakBold{};
    Text<1> TieBreakItalic{};
    std::int16_t TieBreakSize{};
    std::int16_t ScoringColor{};
    Text<50> ScoringFontName{};
    Text<1> ScoringBold{};
    Text<1> ScoringItalic{};
    std::int16_t ScoringSize{};
    std::int16_t CommentsColor{};
    Text<50> CommentsFontName{};
    Text<1> CommentsBold{};
    Text<1> CommentsItalic{};
    std::int16_t CommentsSize{};
    std::int16_t PlayerHeadingColor{};
    Text<50> PlayerHeadingFontName{};
    Text<1> PlayerHeadingBold{};
    Text<1> PlayerHeadingItalic{};
    std::int16_t PlayerHeadingSize{};
    std::int16_t PlayerDataColor{};
    Text<50> PlayerDataFontName{};
    Text<1> PlayerDataBold{};
    Text<1> PlayerDataItalic{};
    std::int16_t PlayerDataSize{};
    std::int16_t HeadingTop{};
    std::int16_t HeadingLeft{};
    std::int16_t BodyTop{};
    std::int16_t BodyLeft{};
    // Eleven measures with the ending S and then the same eleven with D, in the same order. Each D
    // value is 22 bytes behind its S partner: GameHeightS is at 5708 and GameHeightD at 5730. A
    // measure added to one set and not to the other would break that distance.
    std::int16_t Round1WidthS{};
    std::int16_t Round2WidthS{};
    std::int16_t Round3WidthS{};
    std::int16_t Round4WidthS{};
    std::int16_t Round5WidthS{};
    std::int16_t Round6WidthS{};
    std::int16_t ChampionWidthS{};
    std::int16_t PlayerInfoPosS{};
    std::int16_t GameHeightS{};
    std::int16_t GameSpacingS{};
    std::int16_t RegionSpacingS{};
    std::int16_t Round1WidthD{};
    std::int16_t Round2WidthD{};
    std::int16_t Round3WidthD{};
    std::int16_t Round4WidthD{};
    std::int16_t Round5WidthD{};
    std::int16_t Round6WidthD{};
    std::int16_t ChampionWidthD{};
    std::int16_t PlayerInfoPosD{};
    std::int16_t GameHeightD{};
    std::int16_t GameSpacingD{};
    std::int16_t RegionSpacingD{};
    Text<1> UsePhysicalPage{};
    Text<1> ShowGuides{};
    Text<1> OrientationMode{};
    // Twelve orientations of one byte each are together here. Those of the player scenarios,
    // rules, prizes and news are stored beside their own titles and page usages.
    Text<1> DualSidedBracketsOrientation{};
    Text<1> SingleSidedBracketsOrientation{};
    Text<1> CurrentStandingsOrientation{};
    Text<1> ProjectedStandingsOrientation{};
    Text<1> ConfigurableStandingsOrientation{};
    Text<1> PlayerListingOrientation{};
    Text<1> ChampionsSummaryOrientation{};
    Text<1> TournamentScenariosOrientation{};
    Text<1> TournamentHistoryOrientation{};
    Text<1> TournamentSummaryOrientation{};
    Text<1> PlayerSummaryOrientation{};
    Text<1> ReportPackageOrientation{};
    Text<5> WebExtension{};
    std::int16_t HyperlinkLocation{};
    std::int16_t HyperlinkStyle{};
    std::int16_t HyperlinkColor{};
    Text<50> HyperlinkFontName{};
    Text<1> HyperlinkBold{};
    Text<1> HyperlinkItalic{};
    std::int16_t HyperlinkSize{};
    Text<25> PackageMembers{};
    // All settings of this report stand together, unlike those of the reports above, whose titles,
    // breaks, columns and orientations are in separate stretches.
    Text<25> PlayerScenariosTitle{};
    Text<1> PlayerScenariosBreak{};
    std::int16_t PlayerScenariosBreakCount{};
    Text<1> PlayerScenariosShow{};
    std::int16_t PlayerScenariosPlaces{};
    std::array<std::int16_t, 40> PlayerScenariosFieldOrder{};
    std::array<std::int16_t, 40> PlayerScenariosFieldWidth{};
    std::array<Text<6>, 40> PlayerScenariosFieldAlign{};
    std::int16_t PlayerScenariosPageUsage{};
    Text<1> PlayerScenariosOrientation{};
    Text<1> IncludeRegions{};
    Text<1> CustomBracket{};
    Text<25> TournamentRulesTitle{};
    std::int16_t TournamentRulesPageUsage{};
    Text<1> TournamentRulesOrientation{};
    Text<25> TournamentPrizesTitle{};
    std::int16_t TournamentPrizesPageUsage{};
    Text<1> TournamentPrizesOrientation{};
    Text<1> PaperBracketStyle{};
    Text<1> WebBracketStyle{};
    // The 32-bit partners of the 16-bit colours, 22 x 4 = 88 bytes. A value here does not replace
    // the 16-bit one in the file; both are stored.
    std::int32_t HeadingBackCustomColor{};
    std::int32_t HeadingForeCustomColor{};
    std::int32_t DataOddForeCustomColor{};
    std::int32_t DataOddBackCustomColor{};
    std::int32_t DataEvenForeCustomColor{};
    std::int32_t DataEvenBackCustomColor{};
    std::int32_t TitleCustomColor{};
    std::int32_t CorrectPickCustomColor{};
    std::int32_t WrongPickCustomColor{};
    std::int32_t NotPlayedCustomColor{};
    std::int32_t SubTitleCustomColor{};
    std::int32_t AsOfTitleCustomColor{};
    std::int32_t BodyBackgroundCustomColor{};
    std::int32_t FooterCustomColor{};
    std::int32_t LineCustomColor{};
    std::int32_t InstructionsCustomColor{};
    std::int32_t TieBreakCustomColor{};
    std::int32_t ScoringCustomColor{};
    std::int32_t CommentsCustomColor{};
    std::int32_t PlayerHeadingCustomColor{};
    std::int32_t PlayerDataCustomColor{};
    std::int32_t HyperlinkCustomColor{};
    Text<25> TournamentNewsTitle{};
    std::int16_t TournamentNewsPageUsage{};
    Text<1> TournamentNewsOrientation{};
    // Serves as this record's padding: what a new field takes has to be taken off these 8549
    // bytes, so that the players still begin at 35000.
    Text<8549> Reserved19{};

    // Its text fields that hold plain text, each decided when it was added;
    // a field of another kind has the type of its kind (FieldKind.h).
    static constexpr std::string_view kPlainText =
        "Reserved1 Reserved2 Reserved3 Reserved4 Reserved5 PickSheetTitle CurrentStandingsTitle "
        "ProjectedStandingsTitle ConfigurableStandingsTitle PlayerListingTitle PlayerPicksTitle "
        "TournamentResultsTitle ChampionsSummaryTitle TournamentScenariosTitle TournamentHistoryTitle "
        "Reserved6 Reserved7 CurrentStandingsBreak CurrentStandingsShow ProjectedStandingsBreak "
        "ProjectedStandingsShow ConfigurableStandingsBreak Reserved8 PlayerSummaryBreak CondenseTeams "
        "PlayerListingBreak Reserved9 Reserved10 Reserved12 Reserved13 TournamentSummaryTitle Reserved14 "
        "PlayerListingFilter TournamentScenariosShow ConfigurableSort1 ConfigurableSort2 ConfigurableSort3 "
        "ConfigurableSortAscending1 ConfigurableSortAscending2 ConfigurableSortAscending3 Reserved16 "
        "PlayerSummaryTitle ReportPackageTitle WrongPickStrikeOut Reserved17 Reserved18 "
        "CurrentStandingsFieldAlign ProjectedStandingsFieldAlign ConfigurableStandingsFieldAlign "
        "PlayerListingFieldAlign ChampionsSummaryFieldAlign TournamentScenariosFieldAlign "
        "TournamentHistoryFieldAlign TournamentSummaryFieldAlign TitleFontName TitleBold TitleItalic "
        "SubTitleFontName SubTitleBold SubTitleItalic AsOfTitleFontName AsOfTitleBold AsOfTitleItalic "
        "HeadingFontName HeadingBold HeadingItalic DataFontName DataBold DataItalic FooterStyle CustomFooter "
        "FooterFontName FooterBold FooterItalic LineOn Instructions1 Instructions2 InstructionsFontName "
        "InstructionsBold InstructionsItalic TieBreakFontName TieBreakBold TieBreakItalic ScoringFontName "
        "ScoringBold ScoringItalic CommentsFontName CommentsBold CommentsItalic PlayerHeadingFontName "
        "PlayerHeadingBold PlayerHeadingItalic PlayerDataFontName PlayerDataBold PlayerDataItalic "
        "UsePhysicalPage ShowGuides OrientationMode DualSidedBracketsOrientation "
        "SingleSidedBracketsOrientation CurrentStandingsOrientation ProjectedStandingsOrientation "
        "ConfigurableStandingsOrientation PlayerListingOrientation ChampionsSummaryOrientation "
        "TournamentScenariosOrientation TournamentHistoryOrientation TournamentSummaryOrientation "
        "PlayerSummaryOrientation ReportPackageOrientation WebExtension HyperlinkFontName HyperlinkBold "
        "HyperlinkItalic PackageMembers PlayerScenariosTitle PlayerScenariosBreak PlayerScenariosShow "
        "PlayerScenariosFieldAlign PlayerScenariosOrientation IncludeRegions CustomBracket "
        "TournamentRulesTitle TournamentRulesOrientation TournamentPrizesTitle TournamentPrizesOrientation "
        "PaperBracketStyle WebBracketStyle TournamentNewsTitle TournamentNewsOrientation Reserved19";

    // Works as in SetupRecord. The visitor is called once for each member, and a member missing
    // from these calls would neither be saved nor loaded, and each field behind it would be read
    // from too early a byte.
    template <class Self, class Visitor>
    static constexpr void Fields(Self& r, Visitor&& v) {
        v("Reserved1", r.Reserved1);
        v("Reserved2", r.Reserved2);
        v("Reserved3", r.Reserved3);
        v("Reserved4", r.Reserved4);
        v("Reserved5", r.Reserved5);
        // The titles start at byte 71, behind five reserved fields of 1 + 30 + 20 + 10 + 10 bytes.
        v("PickSheetTitle", r.PickSheetTitle);
        v("CurrentStandingsTitle", r.CurrentStandingsTitle);
        v("ProjectedStandingsTitle", r.ProjectedStandingsTitle);
        v("ConfigurableStandingsTitle", r.ConfigurableStandingsTitle);
        v("PlayerListingTitle", r.PlayerListingTitle);
        v("PlayerPicksTitle", r.PlayerPicksTitle);
        v("TournamentResultsTitle", r.TournamentResultsTitle);
        v("ChampionsSummaryTitle", r.ChampionsSummaryTitle);
        v("TournamentScenariosTitle", r.TournamentScenariosTitle);
        v("TournamentHistoryTitle", r.TournamentHistoryTitle);
        v("Reserved6", r.Reserved6);
        v("Reserved7", r.Reserved7);
        v("CurrentStandingsBreak", r.CurrentStandingsBreak);
        v("CurrentStandingsShow", r.CurrentStandingsShow);
        v("ProjectedStandingsBreak", r.ProjectedStandingsBreak);
        v("ProjectedStandingsShow", r.ProjectedStandingsShow);
        v("ConfigurableStandingsBreak", r.ConfigurableStandingsBreak);
        v("Reserved8", r.Reserved8);
        v("PlayerSummaryBreak", r.PlayerSummaryBreak);
        v("CondenseTeams", r.CondenseTeams);
        v("PlayerListingBreak", r.PlayerListingBreak);
        v("Reserved9", r.Reserved9);
        v("Reserved10", r.Reserved10);
        // At byte 334, two bytes wide; Reserved12 follows at 336.
        v("Reserved11", r.Reserved11);
        v("Reserved12", r.Reserved12);
        v("Reserved13", r.Reserved13);
        v("TournamentSummaryTitle", r.TournamentSummaryTitle);
        v("Reserved14", r.Reserved14);
        v("PlayerListingFilter", r.PlayerListingFilter);
        v("PlayerListingInfo4Choice", r.PlayerListingInfo4Choice);
        v("PlayerListingInfo5Choice", r.PlayerListingInfo5Choice);
        v("SummarySort", r.SummarySort);
        v("CurrentStandingsPlaces", r.CurrentStandingsPlaces);
        v("CurrentStandingsBreakCount", r.CurrentStandingsBreakCount);
        v("Reserved15", r.Reserved15);
        v("HeaderTableBorderSize", r.HeaderTableBorderSize);
        v("ProjectedStandingsPlaces", r.ProjectedStandingsPlaces);
        v("ProjectedStandingsBreakCount", r.ProjectedStandingsBreakCount);
        v("ConfigurableStandingsBreakCount", r.ConfigurableStandingsBreakCount);
        v("PlayerListingBreakCount", r.PlayerListingBreakCount);
        // A single byte at 387 between 16-bit numbers, so TournamentScenariosPlaces falls on the
        // even byte 388.
        v("TournamentScenariosShow", r.TournamentScenariosShow);
        v("TournamentScenariosPlaces", r.TournamentScenariosPlaces);
        v("ConfigurableSort1", r.ConfigurableSort1);
        v("ConfigurableSort2", r.ConfigurableSort2);
        v("ConfigurableSort3", r.ConfigurableSort3);
        v("ConfigurableSortAscending1", r.ConfigurableSortAscending1);
        v("ConfigurableSortAscending2", r.ConfigurableSortAscending2);
        v("ConfigurableSortAscending3", r.ConfigurableSortAscending3);
        v("Reserved16", r.Reserved16);
        v("PlayerSummaryTitle", r.PlayerSummaryTitle);
        // The ten colours here cover bytes 436 to 455, two for each.
        v("HeadingBackColor", r.HeadingBackColor);
        v("HeadingForeColor", r.HeadingForeColor);
        v("DataOddForeColor", r.DataOddForeColor);
        v("DataOddBackColor", r.DataOddBackColor);
        v("DataEvenForeColor", r.DataEvenForeColor);
        v("DataEvenBackColor", r.DataEvenBackColor);
        v("TitleColor", r.TitleColor);
        v("CorrectPickColor", r.CorrectPickColor);
        v("WrongPickColor", r.WrongPickColor);
        v("NotPlayedColor", r.NotPlayedColor);
        v("ReportPackageTitle", r.ReportPackageTitle);
        v("PlayerSummaryBreakCount", r.PlayerSummaryBreakCount);
        v("WrongPickStrikeOut", r.WrongPickStrikeOut);
        v("CellPadding", r.CellPadding);
        v("CellSpacing", r.CellSpacing);
        // Takes 100 bytes from 488, which puts the first of the field arrays at 590.
        v("BackgroundImage", r.BackgroundImage);
        v("Reserved17", r.Reserved17);
        v("Reserved18", r.Reserved18);
        v("PickSheetFieldOn", r.PickSheetFieldOn);
        // The column blocks of 402 bytes start at 670: projected standings at 1072, configurable
        // standings at 1474, player listing at 1876.
        v("CurrentStandingsFieldOrder", r.CurrentStandingsFieldOrder);
        v("CurrentStandingsFieldWidth", r.CurrentStandingsFieldWidth);
        v("CurrentStandingsFieldAlign", r.CurrentStandingsFieldAlign);
        v("CurrentStandingsPageUsage", r.CurrentStandingsPageUsage);
        v("ProjectedStandingsFieldOrder", r.ProjectedStandingsFieldOrder);
        v("ProjectedStandingsFieldWidth", r.ProjectedStandingsFieldWidth);
        v("ProjectedStandingsFieldAlign", r.ProjectedStandingsFieldAlign);
        v("ProjectedStandingsPageUsage", r.ProjectedStandingsPageUsage);
        v("ConfigurableStandingsFieldOrder", r.ConfigurableStandingsFieldOrder);
        v("ConfigurableStandingsFieldWidth", r.ConfigurableStandingsFieldWidth);
        v("ConfigurableStandingsFieldAlign", r.ConfigurableStandingsFieldAlign);
        v("ConfigurableStandingsPageUsage", r.ConfigurableStandingsPageUsage);
        v("PlayerListingFieldOrder", r.PlayerListingFieldOrder);
        v("PlayerListingFieldWidth", r.PlayerListingFieldWidth);
        v("PlayerListingFieldAlign", r.PlayerListingFieldAlign);
        v("PlayerListingPageUsage", r.PlayerListingPageUsage);
        // Two arrays of 80 bytes interrupt the column blocks here, at 2278 and 2358. The blocks go
        // on with the champions summary at 2438, so a block's place cannot be computed from 670 by
        // a multiple of 402 past this line.
        v("PlayerPicksFieldOn", r.PlayerPicksFieldOn);
        v("TournamentResultsFieldOn", r.TournamentResultsFieldOn);
        v("ChampionsSummaryFieldOrder", r.ChampionsSummaryFieldOrder);
        v("ChampionsSummaryFieldWidth", r.ChampionsSummaryFieldWidth);
        v("ChampionsSummaryFieldAlign", r.ChampionsSummaryFieldAlign);
        v("ChampionsSummaryPageUsage", r.ChampionsSummaryPageUsage);
        v("TournamentScenariosFieldOrder", r.TournamentScenariosFieldOrder);
        v("TournamentScenariosFieldWidth", r.TournamentScenariosFieldWidth);
        v("TournamentScenariosFieldAlign", r.TournamentScenariosFieldAlign);
        v("TournamentScenariosPageUsage", r.TournamentScenariosPageUsage);
        v("TournamentHistoryFieldOrder", r.TournamentHistoryFieldOrder);
        v("TournamentHistoryFieldWidth", r.TournamentHistoryFieldWidth);
        v("TournamentHistoryFieldAlign", r.TournamentHistoryFieldAlign);
        v("TournamentHistoryPageUsage", r.TournamentHistoryPageUsage);
        v("TournamentSummaryFieldOrder", r.TournamentSummaryFieldOrder);
        v("TournamentSummaryFieldWidth", r.TournamentSummaryFieldWidth);
        v("TournamentSummaryFieldAlign", r.TournamentSummaryFieldAlign);
        v("TournamentSummaryPageUsage", r.TournamentSummaryPageUsage);
        // Takes 150 bytes from 4046.
        v("PlayerSummaryFieldOn", r.PlayerSummaryFieldOn);
        v("ReportPackagePageUsage", r.ReportPackagePageUsage);
        // The fonts start at byte 4198, the subtitle at 4252 and the as-of title at 4308.
        v("TitleFontName", r.TitleFontName);
        v("TitleBold", r.TitleBold);
        v("TitleItalic", r.TitleItalic);
        v("TitleSize", r.TitleSize);
        v("SubTitleFontName", r.SubTitleFontName);
        v("SubTitleBold", r.SubTitleBold);
        v("SubTitleItalic", r.SubTitleItalic);
        v("SubTitleSize", r.SubTitleSize);
        v("SubTitleColor", r.SubTitleColor);
        v("AsOfTitleFontName", r.AsOfTitleFontName);
        v("AsOfTitleBold", r.AsOfTitleBold);
        v("AsOfTitleItalic", r.AsOfTitleItalic);
        v("AsOfTitleSize", r.AsOfTitleSize);
        v("AsOfTitleColor", r.AsOfTitleColor);
        v("HeadingFontName", r.HeadingFontName);
        v("HeadingBold", r.HeadingBold);
        v("HeadingItalic", r.HeadingItalic);
        v("HeadingSize", r.HeadingSize);
        v("HeadingAlign", r.HeadingAlign);
        v("DataFontName", r.DataFontName);
        v("DataBold", r.DataBold);
        v("DataItalic", r.DataItalic);
        v("DataSize", r.DataSize);
        v("BodyBackgroundColor", r.BodyBackgroundColor);
        v("FooterStyle", r.FooterStyle);
        v("CustomFooter", r.CustomFooter);
        // At byte 4677, an odd offset, because FooterStyle is a single byte before the 200 of
        // CustomFooter.
        v("FooterColor", r.FooterColor);
        v("FooterFontName", r.FooterFontName);
        v("FooterBold", r.FooterBold);
        v("FooterItalic", r.FooterItalic);
        v("FooterSize", r.FooterSize);
        v("HeaderHtmlFile", r.HeaderHtmlFile);
        v("FooterHtmlFile", r.FooterHtmlFile);
        v("LineColor", r.LineColor);
        v("LineSize", r.LineSize);
        v("LineOn", r.LineOn);
        v("Instructions1", r.Instructions1);
        v("Instructions2", r.Instructions2);
        v("InstructionsColor", r.InstructionsColor);
        v("InstructionsFontName", r.InstructionsFontName);
        v("InstructionsBold", r.InstructionsBold);
        v("InstructionsItalic", r.InstructionsItalic);
        v("InstructionsSize", r.InstructionsSize);
        v("TieBreakColor", r.TieBreakColor);
        v("TieBreakFontName", r.TieBreakFontName);
        v("TieBreakBold", r.TieBreakBold);
        v("TieBreakItalic", r.TieBreakItalic);
        v("TieBreakSize", r.TieBreakSize);
        v("ScoringColor", r.ScoringColor);
        v("ScoringFontName", r.ScoringFontName);
        v("ScoringBold", r.ScoringBold);
        v("ScoringItalic", r.ScoringItalic);
        v("ScoringSize", r.ScoringSize);
        v("CommentsColor", r.CommentsColor);
        v("CommentsFontName", r.CommentsFontName);
        v("CommentsBold", r.CommentsBold);
        v("CommentsItalic", r.CommentsItalic);
        v("CommentsSize", r.CommentsSize);
        v("PlayerHeadingColor", r.PlayerHeadingColor);
        v("PlayerHeadingFontName", r.PlayerHeadingFontName);
        v("PlayerHeadingBold", r.PlayerHeadingBold);
        v("PlayerHeadingItalic", r.PlayerHeadingItalic);
        v("PlayerHeadingSize", r.PlayerHeadingSize);
        v("PlayerDataColor", r.PlayerDataColor);
        v("PlayerDataFontName", r.PlayerDataFontName);
        v("PlayerDataBold", r.PlayerDataBold);
        v("PlayerDataItalic", r.PlayerDataItalic);
        v("PlayerDataSize", r.PlayerDataSize);
        // The page positions start at byte 5684, and the measures with S follow at 5692.
        v("HeadingTop", r.HeadingTop);
        v("HeadingLeft", r.HeadingLeft);
        v("BodyTop", r.BodyTop);
        v("BodyLeft", r.BodyLeft);
        v("Round1WidthS", r.Round1WidthS);
        v("Round2WidthS", r.Round2WidthS);
        v("Round3WidthS", r.Round3WidthS);
        v("Round4WidthS", r.Round4WidthS);
        v("Round5WidthS", r.Round5WidthS);
        v("Round6WidthS", r.Round6WidthS);
        v("ChampionWidthS", r.ChampionWidthS);
        v("PlayerInfoPosS", r.PlayerInfoPosS);
        v("GameHeightS", r.GameHeightS);
        v("GameSpacingS", r.GameSpacingS);
        v("RegionSpacingS", r.RegionSpacingS);
        v("Round1WidthD", r.Round1WidthD);
        v("Round2WidthD", r.Round2WidthD);
        v("Round3WidthD", r.Round3WidthD);
        v("Round4WidthD", r.Round4WidthD);
        v("Round5WidthD", r.Round5WidthD);
        v("Round6WidthD", r.Round6WidthD);
        v("ChampionWidthD", r.ChampionWidthD);
        v("PlayerInfoPosD", r.PlayerInfoPosD);
        v("GameHeightD", r.GameHeightD);
        v("GameSpacingD", r.GameSpacingD);
        v("RegionSpacingD", r.RegionSpacingD);
        v("UsePhysicalPage", r.UsePhysicalPage);
        v("ShowGuides", r.ShowGuides);
        v("OrientationMode", r.OrientationMode);
        // Bytes 5739 to 5750 hold the orientations, in the order of the calls.
        v("DualSidedBracketsOrientation", r.DualSidedBracketsOrientation);
        v("SingleSidedBracketsOrientation", r.SingleSidedBracketsOrientation);
        v("CurrentStandingsOrientation", r.CurrentStandingsOrientation);
        v("ProjectedStandingsOrientation", r.ProjectedStandingsOrientation);
        v("ConfigurableStandingsOrientation", r.ConfigurableStandingsOrientation);
        v("PlayerListingOrientation", r.PlayerListingOrientation);
        v("ChampionsSummaryOrientation", r.ChampionsSummaryOrientation);
        v("TournamentScenariosOrientation", r.TournamentScenariosOrientation);
        v("TournamentHistoryOrientation", r.TournamentHistoryOrientation);
        v("TournamentSummaryOrientation", r.TournamentSummaryOrientation);
        v("PlayerSummaryOrientation", r.PlayerSummaryOrientation);
        v("ReportPackageOrientation", r.ReportPackageOrientation);
        v("WebExtension", r.WebExtension);
        v("HyperlinkLocation", r.HyperlinkLocation);
        v("HyperlinkStyle", r.HyperlinkStyle);
        v("HyperlinkColor", r.HyperlinkColor);
        v("HyperlinkFontName", r.HyperlinkFontName);
        v("HyperlinkBold", r.HyperlinkBold);
        v("HyperlinkItalic", r.HyperlinkItalic);
        v("HyperlinkSize", r.HyperlinkSize);
        v("PackageMembers", r.PackageMembers);
        v("PlayerScenariosTitle", r.PlayerScenariosTitle);
        v("PlayerScenariosBreak", r.PlayerScenariosBreak);
        v("PlayerScenariosBreakCount", r.PlayerScenariosBreakCount);
        v("PlayerScenariosShow", r.PlayerScenariosShow);
        v("PlayerScenariosPlaces", r.PlayerScenariosPlaces);
        // Another column block of 402 bytes, at 5872, far from the ones that start at 670.
        v("PlayerScenariosFieldOrder", r.PlayerScenariosFieldOrder);
        v("PlayerScenariosFieldWidth", r.PlayerScenariosFieldWidth);
        v("PlayerScenariosFieldAlign", r.PlayerScenariosFieldAlign);
        v("PlayerScenariosPageUsage", r.PlayerScenariosPageUsage);
        v("PlayerScenariosOrientation", r.PlayerScenariosOrientation);
        v("IncludeRegions", r.IncludeRegions);
        v("CustomBracket", r.CustomBracket);
        v("TournamentRulesTitle", r.TournamentRulesTitle);
        v("TournamentRulesPageUsage", r.TournamentRulesPageUsage);
        v("TournamentRulesOrientation", r.TournamentRulesOrientation);
        v("TournamentPrizesTitle", r.TournamentPrizesTitle);
        v("TournamentPrizesPageUsage", r.TournamentPrizesPageUsage);
        v("TournamentPrizesOrientation", r.TournamentPrizesOrientation);
        v("PaperBracketStyle", r.PaperBracketStyle);
        v("WebBracketStyle", r.WebBracketStyle);
        // Starts at the odd byte 6335. The codec puts 32-bit values together byte by byte, so this
        // needs no alignment.
        v("HeadingBackCustomColor", r.HeadingBackCustomColor);
        v("HeadingForeCustomColor", r.HeadingForeCustomColor);
        v("DataOddForeCustomColor", r.DataOddForeCustomColor);
        v("DataOddBackCustomColor", r.DataOddBackCustomColor);
        v("DataEvenForeCustomColor", r.DataEvenForeCustomColor);
        v("DataEvenBackCustomColor", r.DataEvenBackCustomColor);
        v("TitleCustomColor", r.TitleCustomColor);
        v("CorrectPickCustomColor", r.CorrectPickCustomColor);
        v("WrongPickCustomColor", r.WrongPickCustomColor);
        v("NotPlayedCustomColor", r.NotPlayedCustomColor);
        v("SubTitleCustomColor", r.SubTitleCustomColor);
        v("AsOfTitleCustomColor", r.AsOfTitleCustomColor);
        v("BodyBackgroundCustomColor", r.BodyBackgroundCustomColor);
        v("FooterCustomColor", r.FooterCustomColor);
        v("LineCustomColor", r.LineCustomColor);
        v("InstructionsCustomColor", r.InstructionsCustomColor);
        v("TieBreakCustomColor", r.TieBreakCustomColor);
        v("ScoringCustomColor", r.ScoringCustomColor);
        v("CommentsCustomColor", r.CommentsCustomColor);
        v("PlayerHeadingCustomColor", r.PlayerHeadingCustomColor);
        v("PlayerDataCustomColor", r.PlayerDataCustomColor);
        v("HyperlinkCustomColor", r.HyperlinkCustomColor);
        v("TournamentNewsTitle", r.TournamentNewsTitle);
        v("TournamentNewsPageUsage", r.TournamentNewsPageUsage);
        v("TournamentNewsOrientation", r.TournamentNewsOrientation);
        // Last call: from 6451 the 8549 bytes reach 15000.
        v("Reserved19", r.Reserved19);
    }
};

// Holds the teams, the results and the scores of the tournament. With 10000 bytes it fills the
// room from kPairingsOffset to kReportOffset. Data of a team is spread over parallel arrays of 64
// entries, so a change to the order of the teams has to be made in each of them: name, wins,
// losses, short name, seed and ties.
struct PairingsRecord {
    static constexpr std::size_t kSize = 10000;
    // Sets the width of TeamName, and kShortNamePlaces that of TeamShortName. The play-in names
    // further down are given as plain 20 and 3, so changing a constant would not change them, but
    // would shift where they are stored: one more place for a team name moves what follows by 64
    // bytes.
    static constexpr std::size_t kTeamNamePlaces = 20;
    static constexpr std::size_t kShortNamePlaces = 3;

    std::array<Text<kTeamNamePlaces>, 64> TeamName{};
    // Saving a pool with SaveMode::MiniWithPlayers turns these into a player's record: entries 0
    // to 62 become the picks and entry 63 the tie-breaker. The last entry is therefore not to be
    // treated as a 64th game there.
    std::array<std::int16_t, 64> Result{};
    std::array<Text<2>, 64> TeamWins{};
    std::array<Text<2>, 64> TeamLosses{};
    std::array<Text<kShortNamePlaces>, 64> TeamShortName{};
    // Scores are kept as text of three characters, 63 entries for each side. Both arrays are one
    // shorter than the others here, so an index of 63 is valid for Result and out of range for
    // these.
    std::array<Text<3>, 63> Team1Score{};
    std::array<Text<3>, 63> Team2Score{};
    Text<20> PlayIn64Name{};
    Text<3> PlayIn64ShortName{};
    // For the play-in teams the losses are stored before the wins, the reverse of TeamWins and
    // TeamLosses above. Both are Text<2>, so a mix-up would not be caught by the compiler.
    Text<2> PlayIn64Losses{};
    Text<2> PlayIn64Wins{};
    Text<20> PlayIn65Name{};
    Text<3> PlayIn65ShortName{};
    Text<2> PlayIn65Losses{};
    Text<2> PlayIn65Wins{};
    std::int16_t PlayInResult{};
    std::array<std::int16_t, 64> TeamSeed{};
    // Has 66 entries, two more than the other arrays of team data. A loop over 64 teams does not
    // reach the last two.
    std::array<Text<2>, 66> TeamTies{};
    Text<7450> Padding{};

    // Its text fields that hold plain text, each decided when it was added;
    // a field of another kind has the type of its kind (FieldKind.h).
    static constexpr std::string_view kPlainText =
        "TeamName TeamWins TeamLosses TeamShortName Team1Score Team2Score PlayIn64Name PlayIn64ShortName "
        "PlayIn64Losses PlayIn64Wins PlayIn65Name PlayIn65ShortName PlayIn65Losses PlayIn65Wins TeamTies "
        "Padding";

    // Puts the fields at these bytes: TeamName 0, Result 1280, TeamWins 1408, TeamLosses 1536,
    // TeamShortName 1664, Team1Score 1856, Team2Score 2045.
    template <class Self, class Visitor>
    static constexpr void Fields(Self& r, Visitor&& v) {
        v("TeamName", r.TeamName);
        v("Result", r.Result);
        v("TeamWins", r.TeamWins);
        v("TeamLosses", r.TeamLosses);
        v("TeamShortName", r.TeamShortName);
        v("Team1Score", r.Team1Score);
        v("Team2Score", r.Team2Score);
        // The two play-in teams take 27 bytes each, 20 + 3 + 2 + 2, from 2234 and from 2261.
        v("PlayIn64Name", r.PlayIn64Name);
        v("PlayIn64ShortName", r.PlayIn64ShortName);
        v("PlayIn64Losses", r.PlayIn64Losses);
        v("PlayIn64Wins", r.PlayIn64Wins);
        v("PlayIn65Name", r.PlayIn65Name);
        v("PlayIn65ShortName", r.PlayIn65ShortName);
        v("PlayIn65Losses", r.PlayIn65Losses);
        v("PlayIn65Wins", r.PlayIn65Wins);
        v("PlayInResult", r.PlayInResult);
        // Starts at 2290, behind the two bytes of PlayInResult.
        v("TeamSeed", r.TeamSeed);
        v("TeamTies", r.TeamTies);
        // From 2550 to the end: 2550 + 7450 = 10000.
        v("Padding", r.Padding);
    }
};

// One player as stored. PlayerTable::RecordBuffer is such a record, and the functions of
// PlayerTable.cpp copy between it and the columns. A stored field added here needs a column as
// well, a place in ForEachStoredColumn and one in the copy functions; without them its value is
// lost between a load and a save.
struct PlayerRecord {
    // kPoolFileMost in PoolLayout.h is built on this size with a number of its own: 35000 + 500 x
    // 32767 = 16418500. A change here has to be repeated there.
    static constexpr std::size_t kSize = 500;
    // Places of the ID and of fields 1-3; a letter outside the code page
    // takes those of its reference.
    static constexpr std::size_t kTextPlaces = 50;

    Text<50> PlayerId{};
    Text<50> PlayerInfo1{};
    Text<50> PlayerInfo2{};
    // Counted from 0, while the table's pick rows count from 1, so game g is Picks[g - 1].
    std::array<std::int16_t, 63> Picks{};
    std::int16_t TieBreaker{};
    Text<1> Reserved1{};
    Text<30> Reserved2{};
    // The two flags and RouteMail are stored before PlayerInfo3, though the third text belongs
    // with the first two. PairTextFields names its fields in another order, which does no harm,
    // because it pairs them one by one.
    Text<1> Info4Flag{};
    Text<1> Info5Flag{};
    Text<1> RouteMail{};
    Text<50> PlayerInfo3{};
    // Six 32-bit values, 24 bytes. A new player stored by StorePlayerRecord gets 0 in these
    // columns whatever the record says, while MovePlayerRecordToArrays takes them over.
    std::int32_t StandardAdjust{};
    std::int32_t SeedAdjust{};
    std::int32_t UnderdogAdjust{};
    std::int32_t CarriedStandardPoints{};
    std::int32_t CarriedSeedPoints{};
    std::int32_t CarriedUnderdogPoints{};
    // Rounds 1 to 5 at index 0 to 4. The table's row has six entries with entry 0 unused, so the
    // copies shift the index by one.
    std::array<std::int16_t, 5> CarriedCorrect{};
    // Room for new fields; reducing it by their width keeps the record at 500 bytes and the
    // following players where they are.
    Text<104> Reserved3{};

    // Its text fields that hold plain text, each decided when it was added;
    // a field of another kind has the type of its kind (FieldKind.h).
    static constexpr std::string_view kPlainText =
        "PlayerId PlayerInfo1 PlayerInfo2 Reserved1 Reserved2 Info4Flag Info5Flag RouteMail PlayerInfo3 "
        "Reserved3";

    // The order here is the stored one and need not match the order of the table's columns, as the
    // copying goes field by field.
    template <class Self, class Visitor>
    static constexpr void Fields(Self& r, Visitor&& v) {
        v("PlayerId", r.PlayerId);
        v("PlayerInfo1", r.PlayerInfo1);
        v("PlayerInfo2", r.PlayerInfo2);
        // Takes 126 bytes from 150, so the tie-breaker is at 276.
        v("Picks", r.Picks);
        v("TieBreaker", r.TieBreaker);
        v("Reserved1", r.Reserved1);
        v("Reserved2", r.Reserved2);
        // At byte 309, after 31 reserved bytes; the third text begins at 312.
        v("Info4Flag", r.Info4Flag);
        v("Info5Flag", r.Info5Flag);
        v("RouteMail", r.RouteMail);
        v("PlayerInfo3", r.PlayerInfo3);
        // Starts at byte 362. The six numbers end at 385 and CarriedCorrect takes the ten bytes
        // from 386.
        v("StandardAdjust", r.StandardAdjust);
        v("SeedAdjust", r.SeedAdjust);
        v("UnderdogAdjust", r.UnderdogAdjust);
        v("CarriedStandardPoints", r.CarriedStandardPoints);
        v("CarriedSeedPoints", r.CarriedSeedPoints);
        v("CarriedUnderdogPoints", r.CarriedUnderdogPoints);
        v("CarriedCorrect", r.CarriedCorrect);
        // From 396 the 104 bytes fill the record to 500.
        v("Reserved3", r.Reserved3);
    }
};

// A header of 200 bytes with its own tag and version. The tag is at byte 50 here and at 71 in
// SetupRecord, so a reader has to know which of the two records it holds before it looks for the
// tag.
struct PickFileHeader {
    static constexpr std::size_t kSize = 200;

    Text<50> PlayerName{};
    std::int16_t FormatTag{};
    Text<3> Version{};
    Text<1> Status{};
    // Date and time are stored as text of fixed width, 10 and 8 characters, and the codec passes
    // them on as they are without checking that they form a date.
    Text<10> SavedDate{};
    Text<8> SavedTime{};
    Text<30> AdminName{};
    std::int16_t PoolSize{};
    std::int16_t RealTeamCount{};
    // Brings the 108 bytes above to 200.
    Text<92> Reserved{};

    // Its text fields that hold plain text, each decided when it was added;
    // a field of another kind has the type of its kind (FieldKind.h).
    static constexpr std::string_view kPlainText =
        "PlayerName Version Status SavedDate SavedTime AdminName Reserved";

    // The numbers are at bytes 50, 104 and 106; the rest is text, which is why seven of the ten
    // fields appear in kPlainText.
    template <class Self, class Visitor>
    static constexpr void Fields(Self& r, Visitor&& v) {
        v("PlayerName", r.PlayerName);
        v("FormatTag", r.FormatTag);
        v("Version", r.Version);
        v("Status", r.Status);
        v("SavedDate", r.SavedDate);
        v("SavedTime", r.SavedTime);
        v("AdminName", r.AdminName);
        v("PoolSize", r.PoolSize);
        v("RealTeamCount", r.RealTeamCount);
        v("Reserved", r.Reserved);
    }
};

// One text that fills the whole record. It has a field list of its own so that the codec can
// handle it like the others.
struct NetworkMessage {
    static constexpr std::size_t kSize = 5000;

    // The type is written with its namespace because the member has the same name and hides the
    // template inside this struct.
    zb::Text<5000> Text{};

    // Its text fields that hold plain text, each decided when it was added;
    // a field of another kind has the type of its kind (FieldKind.h).
    static constexpr std::string_view kPlainText =
        "Text";

    template <class Self, class Visitor>
    static constexpr void Fields(Self& r, Visitor&& v) {
        v("Text", r.Text);
    }
};

// Every text field of a record is classed: the type of its kind, or its
// name among the record's plain text, and only such a field is named there.
// Checked as the program compiles (Records.cpp), so a new field is decided
// when it is added.
namespace record_class_detail {
// True for a Text<N> and for arrays of it, nested ones included. The path, address, program line
// and markup types match no specialization and stay false, as do numbers. The match is on the
// exact type, so the caller has to strip const and the reference first.
template <class T>
inline constexpr bool kBareText = false;
template <std::size_t N>
inline constexpr bool kBareText<Text<N>> = true;
template <class T, std::size_t K>
inline constexpr bool kBareText<std::array<T, K>> = kBareText<T>;

// Counts the words of a list separated by blanks: all of them when name is empty, otherwise those
// that equal it as a whole. Searching PlayerRecord's list for PlayerInfo1 gives 1, and for
// PlayerInfo it gives 0, since a part of a word does not count.
constexpr std::size_t NamesIn(std::string_view list, std::string_view name = {}) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < list.size();) {
        // The last word has no blank behind it and ends with the list.
        const std::size_t end = list.find(' ', at) == std::string_view::npos ? list.size() : list.find(' ', at);
        // Two blanks in a row give end == at, an empty word, which is skipped. The lists are
        // joined from several literals, so a doubled blank at a seam does no harm, but a missing
        // one would merge two names.
        if (end > at && (name.empty() || list.substr(at, end - at) == name)) ++count;
        // After the last word this is one past the size, which ends the loop.
        at = end + 1;
    }
    return count;
}
}  // namespace record_class_detail

// Compares the members with the list in both directions. Each bare text field must be named
// exactly once, and the list must hold no more names than there are such fields, so a name left
// behind after a field was removed or given another type also fails. PlayerRecord passes with ten
// fields and ten names.
template <class R>
consteval bool EveryTextFieldClassed() {
    // A real record is needed because Fields() passes references to members; its values play no
    // part.
    R r{};
    std::size_t bare = 0;
    bool listed = true;
    R::Fields(r, [&](const char* name, const auto& field) {
        if constexpr (record_class_detail::kBareText<std::remove_cvref_t<decltype(field)>>) {
            // An array adds one, as it is a single field with a single name.
            ++bare;
            // A misspelt or forgotten name counts 0 and a repeated one counts 2; either makes the
            // result false. Once false, listed stays false for the remaining fields.
            listed = listed && record_class_detail::NamesIn(R::kPlainText, name) == 1;
        }
    });
    // Without the second test a surplus name would go unnoticed, because the loop asks just for
    // names that fields have.
    return listed && bare == record_class_detail::NamesIn(R::kPlainText);
}

}  // namespace zb
