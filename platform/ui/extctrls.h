#pragma once
// Containers and the other controls: panel, group box, radio group, page
// control with tab sheets, image, status bar, tool bar, progress bar and
// the timer.

#include <platform/ui/component.h>
#include <platform/ui/strings.h>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QGroupBox;
class QButtonGroup;
class QTabWidget;
class QProgressBar;
class QTimer;
class QToolButton;

namespace platform::ui {

class Panel : public Control {
public:
    explicit Panel(Component* owner);
    std::string Caption() const;
    void SetCaption(const std::string& caption);  // centred text
    void SetBevel(bool raised);

private:
    QLabel* caption_;
};

class GroupBox : public Control {
public:
    explicit GroupBox(Component* owner);
    std::string Caption() const;
    void SetCaption(const std::string& caption);

protected:
    QGroupBox* box_;
};

// Items as radio buttons in Columns; ItemIndex -1 when none is picked.
class RadioGroup : public Control {
public:
    explicit RadioGroup(Component* owner);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    Strings& Items() { return items_; }
    int ItemIndex() const { return index_; }
    void SetItemIndex(int i);
    void SetColumns(int n);

protected:
    bool ClicksOnMouseRelease() const override { return false; }

private:
    void Rebuild();
    QGroupBox* box_;
    QButtonGroup* group_;
    Strings items_;
    int index_ = -1;
    int columns_ = 1;
};

class PageControl;

class TabSheet : public Control {
public:
    explicit TabSheet(PageControl& pages);
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    int PageIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool on);

private:
    PageControl& pages_;
    std::string caption_;
    bool tabVisible_ = true;
};

class PageControl : public Control {
public:
    explicit PageControl(Component* owner);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TabSheet& Pages(int i) const { return *pages_.at(static_cast<std::size_t>(i)); }
    TabSheet* ActivePage() const;
    void SetActivePage(TabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int i);
    // The tab row shown or hidden (pages then change from code only).
    void SetShowTabs(bool on);

    NotifyEvent OnChange;

protected:
    bool ClicksOnMouseRelease() const override { return false; }

private:
    friend class TabSheet;
    void Sync();
    QTabWidget* tabs_;
    std::vector<TabSheet*> pages_;
    bool syncing_ = false;
};

// A picture from a file; Stretch scales it to the control.
class ImageList;

class Image : public Control {
public:
    explicit Image(Component* owner);
    void LoadFromFile(const std::string& path);  // throws when the file is no picture
    // A picture of an image list (a drawn badge), for a form that ships no file.
    void SetPicture(const ImageList& images, int index);
    // The pointing hand over the picture: it is clicked.
    void SetHandCursor(bool on);
    void Clear();
    bool Empty() const;
    // The loaded picture's width in pixels; 0 when none is loaded.
    int PictureWidth() const;
    void SetStretch(bool on);

private:
    void Paint();
    QLabel* label_;
    std::string path_;
    bool stretch_ = false;
    bool desenhada_ = false;
};

class StatusBar : public Control {
public:
    explicit StatusBar(Component* owner);
    // Panels in order; the last one takes the remaining width.
    int AddPanel(int width, const std::string& text = "");
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    // A panel's width as given (the last one stretches beyond it).
    int PanelWidth(int i) const;
    void SetPanelWidth(int i, int width);
    std::string PanelText(int i) const;
    void SetPanelText(int i, const std::string& text);
    std::string SimpleText() const { return PanelCount() ? PanelText(0) : std::string(); }
    void SetSimpleText(const std::string& text);
    // Each panel shows its text as hint, unless given a hint of its own.
    std::string PanelHint(int i) const;
    void SetPanelHint(int i, const std::string& hint);
    // A double click on a panel (by index); DoublePanelClick runs it from code.
    std::function<void(StatusBar&, int panel)> OnPanelDblClick;
    void DoublePanelClick(int panel);

private:
    std::vector<QLabel*> panels_;
    std::vector<bool> ownHint_;
};

class ToolBar;

// A tool-bar button: caption under an optional picture, or a separator.
class ToolButton : public Control {
public:
    explicit ToolButton(ToolBar& bar, bool separator = false);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void LoadGlyph(const std::string& pngPath);

protected:
    bool ClicksOnMouseRelease() const override { return false; }

private:
    QToolButton* button_ = nullptr;
};

class ToolBar : public Control {
public:
    explicit ToolBar(Component* owner);
    void SetButtonSize(int width, int height) { buttonWidth_ = width; buttonHeight_ = height; }

private:
    friend class ToolButton;
    int buttonWidth_ = 52, buttonHeight_ = 52;
};

class ProgressBar : public Control {
public:
    explicit ProgressBar(Component* owner);
    int Min() const;
    int Max() const;
    int Position() const;
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v);

private:
    QProgressBar* bar_;
};

// Fires OnTimer every Interval milliseconds while Enabled. Fire() runs the
// handler now, as a tick would (tests use it instead of waiting).
class Timer : public Component {
public:
    explicit Timer(Component* owner);
    ~Timer() override;
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    void Fire();

    NotifyEvent OnTimer;

private:
    void Restart();
    QTimer* timer_;
    int interval_ = 1000;
    bool enabled_ = true;
};

}  // namespace platform::ui
