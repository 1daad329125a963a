#include <platform/db/memdataset.h>
#include <platform/ui/automation.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/detail/sistema_janelas.h>
#include <platform/sys/datetime.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QWindow>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

namespace platform::ui::testing {
namespace {

namespace fs = std::filesystem;

// A modal window with an edit of its own, opened by F2 from the main one.
class Pergunta : public Form {
public:
    Edit* EdtResposta = new Edit(this);
    std::string* resposta;
    explicit Pergunta(std::string* r) : Form(nullptr), resposta(r) {
        SetName("FrmPergunta");
        SetCaption("Pergunta");
        EdtResposta->SetName("EdtResposta");
        EdtResposta->SetBounds(8, 8, 200, 24);
        SetKeyPreview(true);
        OnKeyDown = [this](Component&, Word& k, ShiftState) {
            if (k == VK_ESCAPE) SetModalResult(mrCancel);
            if (k == VK_RETURN) {
                *resposta = EdtResposta->Text();
                SetModalResult(mrOk);
            }
        };
    }
};

class Principal : public Form {
public:
    Edit* EdtNome = new Edit(this);
    Button* BtnGravar = new Button(this);
    PageControl* PC = new PageControl(this);
    TabSheet* Geral = new TabSheet(*PC);
    TabSheet* Fiscal = new TabSheet(*PC);
    MainMenu* Menu = new MainMenu(this);
    MenuItem* Arquivo = new MenuItem(Menu->Items());
    MenuItem* Novo = new MenuItem(*Arquivo);
    int gravou = 0, novos = 0;
    std::string resposta;
    Principal() : Form(nullptr) {
        SetName("FrmPrincipal");
        SetCaption("Principal");
        SetClientSize(400, 200);
        EdtNome->SetName("EdtNome");
        EdtNome->SetBounds(8, 8, 200, 24);
        BtnGravar->SetName("BtnGravar");
        BtnGravar->SetCaption("&Gravar");
        BtnGravar->SetBounds(8, 40, 90, 28);
        BtnGravar->OnClick = [this](Component&) { ++gravou; };
        PC->SetBounds(8, 76, 380, 110);
        Geral->SetCaption("&Dados");
        Fiscal->SetCaption("Fiscal");
        Arquivo->SetCaption("&Arquivo");
        Novo->SetCaption("&Novo");
        Novo->SetShortCut(ShortCut('N', ShiftState{ssCtrl}));
        Novo->OnClick = [this](Component&) { ++novos; };
        SetMenu(Menu);
        SetKeyPreview(true);
        OnKeyDown = [this](Component&, Word& k, ShiftState) {
            if (k != VK_F2) return;
            k = 0;
            Pergunta p(&resposta);
            p.ShowModal();
        };
    }
};

// A client as the scenario uses it, in a thread of its own while the
// window thread runs the agent.
class Cliente {
public:
    explicit Cliente(const std::string& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
        conectado_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Cliente() { ::close(fd_); }
    bool Conectado() const { return conectado_; }

    // The replies ("ok ..." / "err ...", with their payloads) to the lines,
    // sent one after the other while this thread runs the events (a modal
    // window's loop among them, until a line closes it).
    std::vector<std::string> Roteiro(const std::vector<std::string>& lines) {
        auto f = std::async(std::launch::async, [this, lines] {
            std::vector<std::string> out;
            for (const auto& l : lines) out.push_back(Um(l));
            return out;
        });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (f.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < end)
            Application::ProcessMessages();
        if (f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ::shutdown(fd_, SHUT_RDWR);
            f.wait();
            return {"no answer"};
        }
        return f.get();
    }
    std::string Pede(const std::string& line) { return Roteiro({line}).front(); }

private:
    std::string Um(const std::string& line) {
        const std::string m = line + "\n";
        if (::send(fd_, m.data(), m.size(), MSG_NOSIGNAL) < 0) return "send failed";
        std::string buf;
        char c[4096];
        for (;;) {
            const auto nl = buf.find('\n');
            if (nl != std::string::npos) {
                const std::size_t n = std::stoul(buf.substr(buf.find(' ') + 1, nl));
                if (buf.size() >= nl + 1 + n) return buf.substr(0, buf.find(' ')) + " " + buf.substr(nl + 1, n);
            }
            const ssize_t r = ::recv(fd_, c, sizeof c, 0);
            if (r <= 0) return "closed";
            buf.append(c, static_cast<std::size_t>(r));
        }
    }
    int fd_ = -1;
    bool conectado_ = false;
};

class AutomationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Real modal loops: the agent must reach into them.
        Application::SetModalHook(nullptr);
        char t[] = "/tmp/mv_agent_XXXXXX";
        ASSERT_NE(::mkdtemp(t), nullptr);
        folder_ = t;
        ::chmod(folder_.c_str(), 0700);
        socket_ = folder_ + "/a.sock";
    }
    void TearDown() override {
        automation::Stop();
        fs::remove_all(folder_);
        UiTest::TearDown();
    }
    std::string folder_, socket_;
};

TEST_F(AutomationTest, RefusesASocketOthersCouldReach) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& folder)> prepare;  // gives the socket path
    };
    const Case cases[] = {
        {"folder open to the group and others",
         [](const std::string& f) {
             ::chmod(f.c_str(), 0755);
             return f + "/a.sock";
         }},
        {"relative path", [](const std::string&) { return std::string("a.sock"); }},
        {"folder missing", [](const std::string& f) { return f + "/nada/a.sock"; }},
        {"a file in the way",
         [](const std::string& f) {
             std::ofstream(f + "/a.sock") << "x";
             return f + "/a.sock";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::chmod(folder_.c_str(), 0700);
        fs::remove(folder_ + "/a.sock");
        std::string why;
        EXPECT_FALSE(automation::Start(c.prepare(folder_), &why));
        EXPECT_FALSE(why.empty());
        automation::Stop();
    }
    // Refused from the environment too: nothing listens, the variable is gone.
    fs::remove(socket_);
    ::chmod(folder_.c_str(), 0755);
    ::setenv("MV_AUTOMACAO", socket_.c_str(), 1);
    automation::StartFromEnvironment();
    EXPECT_EQ(std::getenv("MV_AUTOMACAO"), nullptr);
    EXPECT_FALSE(fs::exists(socket_));
}

TEST_F(AutomationTest, ListensForThisUserOnly) {
    std::string why;
    ASSERT_TRUE(automation::Start(socket_, &why)) << why;
    struct stat st {};
    ASSERT_EQ(::lstat(socket_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode;
    EXPECT_FALSE(automation::Start(socket_, &why)) << "one agent per program";
    automation::Stop();
    // A socket left by a program that died is taken over.
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, socket_.c_str(), sizeof a.sun_path - 1);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::close(s);
    ASSERT_TRUE(fs::exists(socket_));
    EXPECT_TRUE(automation::Start(socket_, &why)) << why;
    Cliente c(socket_);
    EXPECT_TRUE(c.Conectado());
}

TEST_F(AutomationTest, KeysReachTheFocusedControlModalWindowsAndShortcuts) {
    Principal f;
    f.Show();
    Focus(*f.EdtNome);
    ASSERT_TRUE(automation::Start(socket_));
    Cliente c(socket_);
    ASSERT_TRUE(c.Conectado());

    const auto r = c.Roteiro({
        "ping",
        "keys Café {{1}",
        "text",
        // A shortcut goes through the menu, as the window system's delivery does.
        "keys {Ctrl+N}",
        // F2 opens a modal window; the keys after it in the same line, and
        // the next lines, reach that window's loop.
        "keys {F2}sim",
        "text",
        "keys {Enter}",
        "keys {Alt+G}",
        "text",
    });
    ASSERT_EQ(r.size(), 9u) << r.front();
    EXPECT_EQ(r[0], "ok " + std::to_string(::getpid()));
    EXPECT_NE(r[2].find("  Edit EdtNome: Café {1} [focus]\n"), std::string::npos) << r[2];
    const std::string& modal = r[5];
    EXPECT_EQ(modal.rfind("ok window Pergunta | Pergunta FrmPergunta [active] [modal]\n", 0), 0u) << modal;
    EXPECT_NE(modal.find("  Edit EdtResposta: sim [focus]\n"), std::string::npos) << modal;
    EXPECT_NE(modal.find("  Edit EdtNome: Café {1}\n"), std::string::npos) << modal;
    EXPECT_EQ(r[8].find("FrmPergunta"), std::string::npos) << r[8];
    for (int i : {1, 3, 4, 6, 7}) EXPECT_EQ(r[static_cast<std::size_t>(i)], "ok ") << i;
    EXPECT_EQ(f.novos, 1);
    EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier) << "Ctrl or Alt left held";
    EXPECT_EQ(f.resposta, "sim");
    // The button's mnemonic clicks as Qt animates it, a moment later.
    EXPECT_TRUE(WaitUntil([&] { return f.gravou == 1; }));
    EXPECT_EQ(f.EdtNome->Text(), "Café {1}");
    EXPECT_EQ(c.Pede("keys {Nada}"), "err unknown key Nada");
}

TEST_F(AutomationTest, ClicksWaitsAndPictures) {
    Principal f;
    f.Show();
    Focus(*f.EdtNome);
    ASSERT_TRUE(automation::Start(socket_));
    Cliente c(socket_);
    struct Case {
        const char* line;
        const char* reply;  // its start
    };
    const Case cases[] = {
        {"click BtnGravar", "ok "},
        {"click Gravar", "ok "},  // by caption
        {"click Arquivo > Novo", "ok "},
        {"click Fiscal", "ok "},  // a page's tab
        {"wait \\*Fiscal 2000", "ok window Principal"},
        {"click BtnNada", "err no visible control named BtnNada"},
        {"wait EdtNome 5000", "ok window Principal"},
        {"wait ^nunca$ 300", "err window Principal"},
        {"wait sem-tempo", "err wait <regex> <ms>"},
        {"shot relativo.png", "err an absolute .png path is needed"},
        {"voa", "err unknown command: voa"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.line);
        const std::string r = c.Pede(k.line);
        EXPECT_EQ(r.rfind(k.reply, 0), 0u) << r;
    }
    EXPECT_EQ(f.gravou, 2);
    EXPECT_EQ(f.novos, 1);
    EXPECT_EQ(f.PC->ActivePage(), f.Fiscal);
    const std::string png = folder_ + "/principal.png", tela = folder_ + "/tela.png";
    EXPECT_EQ(c.Pede("shot " + png), "ok " + png);
    EXPECT_EQ(c.Pede("screen " + tela), "ok " + tela);
    for (const auto& p : {png, tela}) {
        std::ifstream in(p, std::ios::binary);
        char sig[8] = {};
        in.read(sig, 8);
        EXPECT_EQ(std::string(sig + 1, 3), "PNG") << p;
    }
}

}  // namespace
}  // namespace platform::ui::testing

namespace platform::ui::testing {
namespace {

class Datas : public Form {
public:
    DateTimePicker* DtpData = new DateTimePicker(this);
    Edit* EdtOutro = new Edit(this);
    Datas() : Form(nullptr) {
        SetName("FrmDatas");
        SetCaption("Datas");
        SetClientSize(300, 120);
        DtpData->SetName("DtpData");
        DtpData->SetBounds(8, 8, 120, 24);
        EdtOutro->SetName("EdtOutro");
        EdtOutro->SetBounds(8, 48, 120, 24);
    }
};

TEST_F(AutomationTest, DatePickerKeysAsTheKeyboard) {
    // The date after a click on the picker's middle and then the keys, each
    // pressed on the window as the keyboard does, or sent by the agent.
    struct Tecla {
        int k;
        std::string t;
        Qt::KeyboardModifiers m = Qt::NoModifier;
    };
    const auto DataDepois = [this](bool agente, const std::vector<Tecla>& teclas,
                                   const std::string& seq) {
        const std::string& socket = socket_;
        Datas f;
        f.Show();
        f.DtpData->SetDate(platform::sys::EncodeDate(2026, 3, 15));
        Focus(*f.EdtOutro);
        auto* edit = static_cast<QDateTimeEdit*>(f.DtpData->Widget());
        if (agente) {
            EXPECT_TRUE(automation::Start(socket));
            Cliente c(socket);
            const auto r = c.Roteiro({"click DtpData", "keys " + seq});
            automation::Stop();
            for (const auto& x : r) EXPECT_EQ(x, "ok ") << seq;
        } else {
            QWindow* w = f.Widget()->windowHandle();
            const QPointF local = edit->mapTo(f.Widget(), QPointF(edit->width() / 2.0, edit->height() / 2.0));
            qt_handleMouseEvent(w, local, f.Widget()->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                                QEvent::MouseButtonPress, Qt::NoModifier, 0);
            qt_handleMouseEvent(w, local, f.Widget()->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, Qt::NoModifier, 0);
            for (const auto& [k, t, m] : teclas) {
                qt_handleKeyEvent(w, QEvent::KeyPress, k, m, QString::fromStdString(t), false, 1);
                qt_handleKeyEvent(w, QEvent::KeyRelease, k, m, QString::fromStdString(t), false, 1);
            }
            Application::ProcessMessages();
        }
        return edit->date().toString("dd/MM/yyyy").toStdString();
    };
    // The click lands in the year (the text's middle); Home goes to the day.
    // Digits after Home do not overwrite a full section, on the keyboard too.
    struct Caso {
        std::string seq;
        std::vector<Tecla> teclas;
        std::string data;
    };
    const std::vector<Caso> casos = {
        {"{Up}", {{Qt::Key_Up, ""}}, "15/03/2027"},
        {"{Home}{Up}", {{Qt::Key_Home, ""}, {Qt::Key_Up, ""}}, "16/03/2026"},
        {"{Home}{Right}{Up}", {{Qt::Key_Home, ""}, {Qt::Key_Right, ""}, {Qt::Key_Up, ""}}, "16/03/2026"},
        {"{End}{Down}", {{Qt::Key_End, ""}, {Qt::Key_Down, ""}}, "15/03/2025"},
        {"{Home}20", {{Qt::Key_Home, ""}, {'2', "2"}, {'0', "0"}}, "15/03/2026"},
        // The day selected, as a user does before typing a date.
        {"{Home}{Shift+Right}{Shift+Right}28122026",
         {{Qt::Key_Home, ""}, {Qt::Key_Right, "", Qt::ShiftModifier}, {Qt::Key_Right, "", Qt::ShiftModifier},
          {'2', "2"}, {'8', "8"}, {'1', "1"}, {'2', "2"}, {'2', "2"}, {'0', "0"}, {'2', "2"}, {'6', "6"}},
         "28/12/2026"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DataDepois(false, c.teclas, c.seq), c.data) << "keyboard: " << c.seq;
        EXPECT_EQ(DataDepois(true, c.teclas, c.seq), c.data) << "agent: " << c.seq;
    }
}

}  // namespace
}  // namespace platform::ui::testing

namespace platform::ui::testing {
namespace {

// A grid of four rows that chooses several, beside an edit that has the focus.
class Grade : public Form {
public:
    db::MemDataSet m;
    Edit* EdtAntes = new Edit(this);
    DataSource* ds = new DataSource(this);
    DBGrid* GrdLinhas = new DBGrid(this);
    Grade() : Form(nullptr) {
        SetName("FrmGrade");
        SetCaption("Grade");
        SetClientSize(300, 200);
        EdtAntes->SetName("EdtAntes");
        EdtAntes->SetBounds(8, 8, 120, 24);
        m.AddFieldDef("COD", db::DataType::Integer);
        m.CreateDataSet();
        for (int i = 1; i <= 4; ++i) {
            m.Append();
            m.FieldByName("COD").SetAsInteger(i);
            m.Post();
        }
        m.First();
        GrdLinhas->SetName("GrdLinhas");
        GrdLinhas->SetBounds(8, 40, 280, 150);
        GrdLinhas->SetMultiSelect(true);
        ds->SetDataSet(&m);
        GrdLinhas->SetDataSource(ds);
    }
};

// The agent's click gives the focus the mouse gives (Qt gives it only for the
// window system's own presses) and lands on the grid's rows: the keys after it
// go to the grid and choose rows.
TEST_F(AutomationTest, AClickGivesTheFocusTheMouseGives) {
    Grade f;
    f.Show();
    Focus(*f.EdtAntes);
    ASSERT_TRUE(automation::Start(socket_));
    Cliente c(socket_);
    EXPECT_EQ(c.Pede("click GrdLinhas").rfind("ok ", 0), 0u);
    EXPECT_TRUE(f.GrdLinhas->Focused());
    const std::string tela = c.Pede("wait GrdLinhas[^\\n]*\\[focus\\] 2000");
    EXPECT_EQ(tela.rfind("ok ", 0), 0u) << tela;
    EXPECT_EQ(c.Pede("keys {Home}{Shift+Down}{Shift+Down}").rfind("ok ", 0), 0u);
    EXPECT_EQ(f.GrdLinhas->SelectedRows(), (std::vector<int>{0, 1, 2}));
    // A click on an edit moves the focus there, as the mouse does.
    EXPECT_EQ(c.Pede("click EdtAntes").rfind("ok ", 0), 0u);
    EXPECT_TRUE(f.EdtAntes->Focused());
}

// A text proposed and selected on entering a field stays selected when a click entered it: the
// press that gave the focus does not place the cursor over it, so what is typed replaces it.
TEST_F(AutomationTest, ATextSelectedOnEnteringByAClickIsTypedOver) {
    Grade f;
    Edit* proposto = new Edit(&f);
    proposto->SetName("EdtProposto");
    proposto->SetBounds(140, 8, 150, 24);
    proposto->OnEnter = [proposto](Component&) {
        if (!proposto->Text().empty()) return;
        proposto->SetText("PROPOSTO PELO NOME");
        proposto->SelectAll();
    };
    f.Show();
    Focus(*f.EdtAntes);
    ASSERT_TRUE(automation::Start(socket_));
    Cliente c(socket_);
    const auto r = c.Roteiro({"click EdtProposto", "keys DIGITADO", "text"});
    ASSERT_EQ(r.size(), 3u) << r.front();
    EXPECT_EQ(proposto->Text(), "DIGITADO") << r[2];
}

// A memo of a modal window, as the NF-e program's correction letter has it: clicked, then typed
// over as from a keyboard (Home, Shift+End, the text).
class Carta : public Form {
public:
    Memo* Correcao = new Memo(this);
    Button* BtnOk = new Button(this);
    CheckBox* CheckLargo = new CheckBox(this);
    Carta() : Form(nullptr) {
        CheckLargo->SetName("CheckLargo");
        CheckLargo->SetCaption("Curto");
        CheckLargo->SetBounds(100, 130, 250, 20);
        SetName("FrmCarta");
        SetCaption("Carta");
        SetClientSize(360, 200);
        Correcao->SetName("Correcao");
        Correcao->SetBounds(8, 8, 340, 110);
        BtnOk->SetName("BtnOk");
        BtnOk->SetCaption("OK");
        BtnOk->SetBounds(8, 130, 80, 28);
        BtnOk->OnClick = [this](Component&) { SetModalResult(mrOk); };
    }
};

TEST_F(AutomationTest, KeysReachAMemoClicked) {
    Form f(nullptr);
    f.SetName("FrmDono");
    f.SetCaption("Dono");
    f.SetKeyPreview(true);
    std::string texto;
    int resultado = 0;
    f.OnKeyDown = [&](Component&, Word& k, ShiftState) {
        if (k != VK_F2) return;
        k = 0;
        Carta carta;
        resultado = carta.ShowModal();
        texto = carta.Correcao->Text();
    };
    f.Show();
    ASSERT_TRUE(automation::Start(socket_));
    Cliente c(socket_);
    ASSERT_TRUE(c.Conectado());
    const auto r = c.Roteiro({"keys {F2}", "click Correcao", "keys {Home}{Shift+End}Correcao do endereco", "text",
                              "click CheckLargo", "text", "click BtnOk", "text"});
    ASSERT_EQ(r.size(), 8u) << r.front();
    // A wide check box with a short text is ticked by a click, as on its box.
    EXPECT_NE(r[5].find("CheckLargo: Curto [x]"), std::string::npos) << r[5];
    EXPECT_NE(r[3].find("Memo Correcao: Correcao do endereco [focus]"), std::string::npos) << r[3];
    EXPECT_EQ(r[7].find("FrmCarta"), std::string::npos) << r[7];
    EXPECT_EQ(resultado, mrOk);
    EXPECT_EQ(texto, "Correcao do endereco");
}

}  // namespace
}  // namespace platform::ui::testing

namespace platform::ui::testing {
namespace {

// "BAR:n" reaches panel n of a status bar, whose panels have no names.
TEST_F(AutomationTest, AStatusBarPanelIsReachedByItsIndex) {
    Form f(nullptr);
    f.SetName("FrmBarra");
    f.SetClientSize(400, 100);
    auto* sb = new StatusBar(&f);
    sb->SetName("SB");
    sb->SetParent(&f);
    sb->AddPanel(100, "um");
    sb->AddPanel(100, "dois");
    sb->AddPanel(100, "");
    std::vector<int> duplos;
    sb->OnPanelDblClick = [&](StatusBar&, int p) { duplos.push_back(p); };
    f.Show();
    ProcessEvents();
    EXPECT_TRUE(automation::Click("SB:2", nullptr, automation::Botao::Duplo));
    EXPECT_TRUE(automation::Click("SB:0", nullptr, automation::Botao::Duplo));
    std::string why;
    EXPECT_FALSE(automation::Click("SB:7", &why, automation::Botao::Duplo));
    EXPECT_EQ(duplos, (std::vector<int>{2, 0}));
    f.Close();
}

}  // namespace
}  // namespace platform::ui::testing
