// The hand-over that ends every way of choosing who plays: once the log-in or the active-session
// panel has gone, online play starts with the trophy request (which shows the player's trophies and
// then starts the platform), offline play with the platform manager's offline start. Works with
// BixApp and the trophies panel through BixAppUI.
#pragma once

namespace Vorsa::Framework::UI {

class SignInHandOver {
  public:
    // Starts play for the current player: the trophy request when internetAvailable, else
    // BixApp's offline start. Does nothing without the panel or the manager it needs.
    static void Start(bool internetAvailable);
};

}  // namespace Vorsa::Framework::UI
