#pragma once
// The automation agent: a local socket through which a test drives a running
// program as a user would (keys, clicks) and reads its screen. Off unless the
// environment names the socket (MV_AUTOMACAO=<path>); the folder holding it
// must belong to this user and be closed to everyone else.
//
// Line commands, each answered with "ok <n>\n" or "err <n>\n" and n bytes:
//   ping                 the process id
//   keys <sequence>      plain text typed character by character; {Enter},
//                        {Esc}, {Tab}, {F1}..{F12}, {Up}, {Ctrl+X}, {Alt+X},
//                        {Shift+Tab} ... as key presses; "{{" types "{"
//   text                 the visible windows, active first, with their controls' texts
//   click <name>         clicks a visible control by name or caption, a page tab, a menu item
//                        by caption ("Menu > Item" for a path)
//   dblclick <name>      double-clicks a visible control by name or caption
//   wait <regex> <ms>    waits until the text matches; the text either way
//   shot <file.png>      the active window to PNG
//   screen <file.png>    every visible window, placed as on the screen

#include <string>

class QWidget;

namespace platform::ui::automation {

// Called by Application::Initialize; does nothing without MV_AUTOMACAO.
void StartFromEnvironment();
// Starts the agent on a socket path; false (with the reason) when refused.
bool Start(const std::string& socketPath, std::string* why = nullptr);
void Stop();

// The text the "text" command answers, for in-process use.
std::string ScreenText();

// In-process, for tests: the "keys" sequence typed as the agent types it (each
// stroke through the window system's path to the focused control of the active
// window, the events between strokes run); false with the fault in `why`.
bool SendKeys(const std::string& sequence, std::string* why = nullptr);
// The text a control shows as the "text" command lists it ("" when none).
std::string WidgetText(QWidget* w);

// In-process, for tests: the "click" command (a visible control by name or
// caption, a page tab, a menu item, "BAR:n" for panel n of a status bar) as the
// agent runs it ("dblclick": Botao::Duplo), the events before and after run. A double click
// gives press, release, double click and release (a list: on its current row,
// its first when none); the right button gives the press, the release and the
// context menu a desktop gives with them. False with the fault in `why`.
enum class Botao { Esquerdo, Duplo, Direito };
bool Click(const std::string& name, std::string* why = nullptr, Botao botao = Botao::Esquerdo);
bool DoubleClick(const std::string& name, std::string* why = nullptr);

}  // namespace platform::ui::automation
