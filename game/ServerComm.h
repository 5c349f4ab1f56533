// The game's one bridge to the platform client: it waits until the platform is initialised, then
// asks for the player's saved progress and keeps it as text for the game manager; it carries the
// language chosen on the cover and whether the credits were seen; and it hands the game manager's
// progress saves and activity records on to BixApp. Lives on "_ServerComm", kept across loads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <optional>
#include <string>

class ServerComm : public engine::Component {
  public:
    // The saved progress has arrived (possibly empty).
    bool done{false};
    // The saved progress record, or "" when the player has none.
    std::string savedData;
    // The key of the language chosen on the cover; its first value is a scene setting.
    std::string language;
    // The credits were opened on the cover.
    bool sawCredits{false};

    // Stepped task: waits for the platform client's initialisation, then requests the saved data.
    engine::Task DoInit();
    // Asks the platform client for the current player's saved data.
    void Load();
    // Receives the saved data (none or "" when there is none) and marks the load done.
    void LoadDelegate(std::optional<std::string> gameProgress);
    // Saves a progress record as the current player's game save.
    void Save(std::string data);
    // Appends an activity record to the platform's open game session.
    void ReportActivity(std::string activity);

    // Entry points for a host that addresses the bridge by name (also named operations).
    // Reports the activity text "Game Started".
    void GameStarted();
    // Reports the activity text "Game Ended"; the score is not sent.
    void GameEnded(int score);
    // Replaces the saved data unless the new text is empty.
    void SetSave(std::string saved);
    // Keeps an identifier handed in by the host.
    void SetID(std::string newId);
    // Accepted and ignored: the platform client knows the player.
    void SetUser(const std::string& user);

  protected:
    void onCreate() override;

  private:
    bool initialized{false};  // the load has been requested
    std::string id;
};
