// The parents' corner on the level-select screen: a small grown-ups button in the lower right
// corner (away from the level tiles, with a large touch area), the corner "ParentsCorner" with its
// summary, "ProgressChart", "MinutesChart" and "Settings", and the daily limit's "SeeYouTomorrow"
// screen, all under the controller "ParentsCornerControl".
#pragma once

class ParentsCorner;

class ParentsCornerScene {
  public:
    // Builds the corner into the scene being built; call it after the screen's own objects so the
    // corner draws above them.
    static ParentsCorner& Build();
};
