// Commands that open the debug console and use its options.
#include "backend/server.h"
#include "core/text.h"
#include "drive/driver.h"
#include "engine/debug/console.h"

namespace Drive {

namespace {

// Looks the console up at each call and throws when there is none, so the commands can use the
// result without a null check.
Engine::Debug::Console& SharedConsole() {
  Engine::Debug::Console* console = Engine::Debug::Console::Shared();
  if (console == nullptr) throw std::runtime_error("This build has no debug console");
  return *console;
}

void ConsoleCommand(Driver& driver, const Words& words) {
  // Checked first, because the comparison below would take any word other than `open` as a request
  // to close.
  if (words[0] != "open" && words[0] != "close") throw std::runtime_error("console takes open or close");
  SharedConsole().SetVisible(words[0] == "open");
  // Runs a frame so that the change has taken effect before the next command, as the other console
  // commands do.
  driver.GetRobot().Step();
}

void ConsolePressCommand(Driver& driver, const Words& words) {
  // A false result means that nothing has this label; it is the only sign of a mistyped name, so
  // it must not be dropped.
  if (!SharedConsole().Press(words[0]))
    throw std::runtime_error("The debug console has no button or toggle \"" + words[0] + "\"");
  driver.GetRobot().Step();
}

void ConsoleSetCommand(Driver& driver, const Words& words) {
  // Parsed without throwing, so that the message can name the word, and before the console is
  // touched.
  const std::optional<double> value = Core::TryParseDouble(words[1]);
  if (!value) throw std::runtime_error("Not a number: " + words[1]);
  if (!SharedConsole().SetNumber(words[0], *value))
    throw std::runtime_error("The debug console has no number field \"" + words[0] + "\"");
  driver.GetRobot().Step();
}

void ConsoleTypeCommand(Driver& driver, const Words& words) {
  std::string text = words[1];
  // Without a local backend the text is passed on as written, with {backend} still in it.
  // Otherwise every {backend} in it gives way to the address, which is read through With because
  // the server has threads of its own.
  if (Backend::Server* server = driver.GetGame().LocalBackend()) {
    server->With(
        [&](Backend::Services& services) { text = Core::Replace(text, "{backend}", services.address); });
  }
  if (!SharedConsole().SetText(words[0], text))
    throw std::runtime_error("The debug console has no text field \"" + words[0] + "\"");
  driver.GetRobot().Step();
}

void ConsoleChooseCommand(Driver& driver, const Words& words) {
  // False covers both a missing picker and a missing choice, so the message names the two
  // together.
  if (!SharedConsole().Choose(words[0], words[1]))
    throw std::runtime_error("The debug console has no picker \"" + words[0] + "\" with \"" + words[1] +
                             "\"");
  driver.GetRobot().Step();
}

}  // namespace

// The limits of exactly two words are what let the set, type and choose functions read words[1]
// unchecked.
void AddConsoleCommands(CommandTable& commands) {
  commands["console"] = {"open|close", "Show or hide the debug console", 1, 1, ConsoleCommand};
  commands["console-press"] = {"\"LABEL\"", "Press a button or turn a toggle of the debug console", 1, 1,
                               ConsolePressCommand};
  commands["console-set"] = {"\"LABEL\" NUMBER", "Fill in a number field of the debug console", 2, 2,
                             ConsoleSetCommand};
  commands["console-type"] = {
      "\"LABEL\" \"TEXT\"",
      "Fill in a text field of the debug console; {backend} stands for the local backend's address", 2, 2,
      ConsoleTypeCommand};
  commands["console-choose"] = {"\"LABEL\" \"CHOICE\"", "Pick a choice of a picker of the debug console", 2,
                                2, ConsoleChooseCommand};
}

}  // namespace Drive
