/*
 * Declares the command line to CLI11 and parses it straight into the caller's AppOptions. Each
 * option is bound to a field by reference, so a field whose option is absent keeps the default it
 * came in with. Range checks and the layout-size check run inside the parse, and a failure there,
 * like --help or --version, surfaces as a ParseError that becomes an exit status. An empty result
 * tells the caller to go on.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/HelpText.h"
#include "app/LayoutCheck.h"
#include "engine/Application.h"

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
  CLI::App cli{"Minibus — drive a share-taxi minibus through the city."};
  cli.set_version_flag("--version", "minibus " + engine::Application::version());
  cli.add_flag("--headless", o.headless, "Run without a window, audio or GPU, at a fixed time step");
  cli.add_flag("--windowed", o.windowed, "Open a window instead of going fullscreen");
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen (the default)");
  cli.add_option("--width", o.width, "Window width in pixels when windowed")->check(CLI::Range(320, 16384));
  cli.add_option("--height", o.height, "Window height in pixels when windowed")->check(CLI::Range(240, 16384));
  cli.add_option("--home", o.home, "Keep the save, prefs and logs under this folder");
  cli.add_option("--content", o.content, "Read game content from this folder");
  cli.add_option("--seconds", o.seconds, "Quit after this many seconds (simulated seconds when headless)")->check(CLI::NonNegativeNumber);
  // Zero is accepted and differs from leaving the option out: in a headless run, --frames 0 meets
  // the limit before the first frame.
  cli.add_option("--frames", o.frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--scene", o.scene, "Start in this scene instead of the start-up scene");
  // The bounds allow from 1000 down to 4 frames per simulated second.
  cli.add_option("--fixed-dt", o.fixedDt, "Seconds per frame in headless runs")->check(CLI::Range(0.001, 0.25));
  cli.add_flag("--check-content", o.checkContent, "Load and cross-check every content file, then exit");
  CLI::Option* checkLayout =
      cli.add_option("--check-layout", o.layoutSizes,
                     "Lay out the lobby, the drive and every window at each screen size WxH (default: 800x600 to "
                     "3440x1440), list controls that overlap or leave the screen, then exit")
          ->expected(0, 64)
          ->check([](const std::string& size) {
            // A validator returns an empty string to accept a value and the error text to refuse
            // it. The empty size must pass, since --check-layout may stand alone.
            glm::ivec2 unused;
            return size.empty() || LayoutCheck::ParseSize(size, unused) ? std::string()
                                                                        : "not a screen size WxH: " + size;
          });
  cli.add_option("--account-server", o.accountServer, "Base address of the account server (empty: offline)");
  cli.add_option("--email-id-server", o.emailIdServer, "Base address of the email-ID service (empty: offline)");
  cli.add_option("--signin-site", o.signinSite, "Base address of the web sign-in site (empty: offline)");
  cli.add_flag("--autopilot", o.autopilot, "Play by itself: pick a name, start drives and drive them");
  // The range starts at 1, so a route of 0 can only be the default, meaning none was asked for.
  cli.add_option("--route", o.route, "Start a drive on this route at once (with --scene Gameplay)")->check(CLI::Range(1, 100));
  cli.add_option("--quit-after-drives", o.quitAfterDrives,
                 "Quit after this many drives: exit 0 when each met its target, 3 otherwise")->check(CLI::Range(1, 100000));
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the screen to this file after --after-seconds, then quit");
  cli.add_option("--after-seconds", o.afterSeconds, "Seconds to run before the screenshot")->check(CLI::NonNegativeNumber);
  // Being a callback, the footer is built when help is printed and reads the content folder as it
  // stands then, not as it is here.
  cli.footer([&o] { return HelpFooter(o.content); });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version are answers (status 0); anything else is a mistake on the command line,
    // which scripts tell apart by status 2 rather than the option library's own numbers.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);
    std::cerr << "minibus: " << e.what() << "\n" << kUsageLine << "\nRun 'minibus --help' for every option.\n";
    return 2;
  }
  // Counted after the parse, because the option's presence matters even when no size follows it.
  o.checkLayout = checkLayout->count() > 0;
  return std::nullopt;
}

}  // namespace app
