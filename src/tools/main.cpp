// minibus-tool: the player's files from the command line, for players and support staff.
#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/Log.h"
#include "tools/SaveTool.h"

int main(int argc, char** argv) {
  CLI::App app{"minibus-tool: inspect and repair Minibus save files.\n"
               "Exit status: 0 done, 1 usage or file problem, 2 a file that does not read."};
  // Exactly one command has to be given; none at all is a parse error and ends in the catch below.
  app.require_subcommand(1);
  // Standard error also carries the tool's own messages, so engine logging below Error is kept out
  // of it.
  engine::Log::SetStderrLevel(engine::Log::Level::Error);

  std::string text;
  auto* md5 = app.add_subcommand("md5", "print the 32-character MD5 digest of TEXT");
  md5->add_option("TEXT", text, "the text")->required();

  std::string keyUuid;
  auto* key = app.add_subcommand("key", "print the key text that encrypts the files of identifier UUID");
  key->add_option("UUID", keyUuid, "the installation's identifier")->required();

  // CLI11 writes option values into these variables while parsing, so they must outlive the parse
  // call. Decode and encode share them, which works because only one of the two can run.
  tools::SaveTool::Identity who;
  std::string file, record = "game";
  bool parse = false;
  auto* save = app.add_subcommand("save", "decode or encode an encrypted save or inbox file");
  save->require_subcommand(1);
  // Adds the same options to both commands. A record name outside the set already fails in
  // parsing, so it exits with 1 before SaveTool sees it.
  auto identity = [&](CLI::App* c) {
    c->add_option("FILE", file, "the encrypted file (default with --home: that home's save or inbox)");
    c->add_option("--uuid", who.uuid, "identifier the file is keyed with");
    c->add_option("--home", who.home, "a game home (DIR/config, DIR/data): use its stored identifier");
    c->add_option("--record", record, "record kind: game (Data_1bff4.dat) or inbox (Data_b7b37.dat)")
        ->check(CLI::IsMember({"game", "inbox"}));
  };
  auto* decode = save->add_subcommand(
      "decode", "print the decrypted JSON exactly as stored (no line break added); with --parse, the record read from it");
  identity(decode);
  // Only decode has this flag; encode always checks its input against the record.
  decode->add_flag("--parse", parse, "read the JSON into the record and print that record's own JSON");
  auto* encode = save->add_subcommand("encode", "read JSON from standard input, check it is the record, write FILE atomically");
  identity(encode);

  std::string prefKey, prefHome;
  auto* prefs = app.add_subcommand("prefs", "read the preferences of a game home");
  prefs->require_subcommand(1);
  auto* get = prefs->add_subcommand("get", "print one stored preference (never the access token)");
  get->add_option("KEY", prefKey, "preference key")->required();
  get->add_option("--home", prefHome, "the game home")->required();

  std::string legacyFile;
  auto* legacy = app.add_subcommand("legacy", "read the earlier version's binary files");
  legacy->require_subcommand(1);
  auto* dump = legacy->add_subcommand("dump", "print the User or CustomData record as JSON with a \"class\" member");
  dump->add_option("FILE", legacyFile, "the legacy file")->required();

  // CLI11 reports a request for help as a ParseError too, one whose exit code is Success. app.exit
  // prints the help text and returns 0 for it.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help is an answer; any other mistake is the usage problem the help promises status 1 for.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
    std::cerr << "minibus-tool: " << e.what() << "\nRun 'minibus-tool --help' for the commands.\n";
    return 1;
  }

  // A subcommand converts to true once it was given on the command line. For nested commands the
  // inner one is tested, since `save`, `prefs` and `legacy` do nothing by themselves.
  if (*md5) return tools::SaveTool::Md5(text, std::cout);
  if (*key) return tools::SaveTool::Key(keyUuid, std::cout);
  if (*decode) return tools::SaveTool::Decode(file, who, parse, record, std::cout, std::cerr);
  if (*encode) return tools::SaveTool::Encode(file, who, record, std::cin, std::cerr);
  if (*get) return tools::SaveTool::PrefsGet(prefKey, prefHome, std::cout, std::cerr);
  if (*dump) return tools::SaveTool::LegacyDump(legacyFile, std::cout, std::cerr);
  // A fallback only, as the required subcommands leave one of the tests above true.
  return 1;
}
