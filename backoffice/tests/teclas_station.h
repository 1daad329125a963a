#pragma once
// The back office as its start-up leaves it for the key tables: the demo
// station signed in as user 1 on company 1, the forms registered, the rights
// hook on the data module and the main window shown; windows are opened by
// clicking their menu item, as a user opens them.
#include "backoffice/tests/form_station.h"

#include <backoffice/main_form.h>
#include <backoffice/reports/relatorio.h>

#include <common/register_forms.h>
#include <platform/ui/automation.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/menus.h>
#include <platform/ui/testing/tabela_teclas.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::testing {

class TeclasStation : public FormStation {
protected:
    using Form = platform::ui::Form;
    using LinhaTecla = platform::ui::testing::LinhaTecla;
    using Efeito = platform::ui::testing::Efeito;
    using AbreJanela = platform::ui::testing::AbreJanela;

    void SetUp() override {
        FormStation::SetUp();
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) { return dm_->Acesso(f, t); });
        DefineAoAbrirForm([this](Form& f, const AberturaForm&) { abertos_.push_back(&f); });
        menu_ = std::make_unique<TFrmMenu>();
        SetFrmMenu(menu_.get());
        menu_->Show();
        ProcessEvents();
    }
    void TearDown() override {
        ProcessEvents();
        reports::DefineApresentacao({});
        DefineAoAbrirForm({});
        common::DefineVerificaAcesso({});
        SetFrmMenu(nullptr);
        menu_.reset();
        FormStation::TearDown();
    }

    // The window of a menu item, opened afresh for each row by a click on
    // the item (a modal one runs the row inside its modal loop).
    AbreJanela DoMenu(const std::string& item) {
        return [this, item](const std::function<void(Form&)>& naJanela) {
            const LinhaMenu* l = LinhaDoItem(item);
            if (!l) {
                ADD_FAILURE() << "no menu row " << item;
                return;
            }
            platform::ui::MenuItem* mi = menu_->Item(item);
            if (!mi) {
                ADD_FAILURE() << "no menu item " << item;
                return;
            }
            abertos_.clear();
            if (l->modo == Modo::Modal) {
                OnNextModal([naJanela](Form& f) { naJanela(f); });
                mi->Click();
                return;
            }
            mi->Click();
            ProcessEvents();
            if (abertos_.empty()) return;
            Form* f = abertos_.front();
            abertos_.clear();
            naJanela(*f);
        };
    }
    // A window some other window opens (a register's lookup, a field's F2):
    // `abrir` runs on the opener shown from its menu item; the window it opens
    // modally gets the row.
    AbreJanela DeDentro(const std::string& item, std::function<void(Form&)> abrir) {
        return [this, item, abrir](const std::function<void(Form&)>& naJanela) {
            DoMenu(item)([this, abrir, naJanela](Form& opener) {
                bool aberta = false;
                OnNextModal([&aberta, naJanela](Form& f) {
                    aberta = true;
                    naJanela(f);
                });
                abrir(opener);
                ProcessEvents();
                if (!aberta) ADD_FAILURE() << "the inner window did not open from " << opener.Caption();
                Fecha(opener);
            });
        };
    }

    // A row's step before its keys: the next modal lookup searches ("OK") and
    // its first row is double-clicked, as a user chooses.
    std::function<void(Form&)> EscolheNaConsulta() {
        return [this](Form&) { OnNextModal([](Form& c) { EscolhePrimeira(c); }); };
    }
    static void EscolhePrimeira(Form& c) {
        std::string ok, grade;
        std::function<void(platform::ui::Component&)> busca = [&](platform::ui::Component& k) {
            for (std::size_t i = 0; i < k.ComponentCount(); ++i) {
                auto* x = k.Components(i);
                if (auto* b = dynamic_cast<platform::ui::Button*>(x); b && ok.empty() && b->Visible()) {
                    std::string t;
                    for (char ch : b->Caption())
                        if (ch != '&') t += ch;
                    if (t == "OK" || t == "Ok") ok = b->Name();
                }
                if (grade.empty() && (dynamic_cast<platform::ui::DBGrid*>(x) || dynamic_cast<platform::ui::StringGrid*>(x)) &&
                    dynamic_cast<platform::ui::Control*>(x)->Visible())
                    grade = x->Name();
                busca(*x);
            }
        };
        busca(c);
        if (!ok.empty()) platform::ui::automation::Click(ok);
        if (!grade.empty()) platform::ui::automation::Click(grade, nullptr, platform::ui::automation::Botao::Duplo);
        if (c.Showing() && c.ModalResult() == platform::ui::mrNone) {
            ADD_FAILURE() << c.Caption() << ": no row chosen";
            c.SetModalResult(platform::ui::mrCancel);
        }
    }

    // The program folder's report files, and the reports a run shows kept by
    // their titles instead of previewed.
    void ComRelatorios() {
        namespace fs = std::filesystem;
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        if (!fonte) {
            ADD_FAILURE() << "MV_SOURCE_DIR not set (CTest sets it)";
            return;
        }
        const fs::path origem = fs::path(fonte) / "Report";
        fs::create_directories(home_.File("Report"));
        for (const auto& e : fs::directory_iterator(origem))
            if (e.is_regular_file())
                fs::copy_file(e.path(), fs::path(home_.File("Report")) / e.path().filename(),
                              fs::copy_options::overwrite_existing);
        reports::DefineApresentacao(
            [this](const platform::report::PreparedReport&, reports::SaidaRelatorio, const std::string& t) {
                relatorios_.push_back(t);
            });
    }
    // A row's check: one report shown since the row began, its title starting with `titulo`.
    std::function<std::string(Form&)> Relatorio(std::string titulo) {
        return [this, titulo](Form&) -> std::string {
            std::vector<std::string> vistos;
            vistos.swap(relatorios_);
            if (vistos.size() != 1) return std::to_string(vistos.size()) + " reports shown";
            return vistos[0].rfind(titulo, 0) == 0 ? std::string() : "the report \"" + vistos[0] + "\"";
        };
    }

    // A row's step that puts `texto` in the edit `nome` without keys.
    static std::function<void(Form&)> Texto(std::string nome, std::string texto) {
        return [nome, texto](Form& f) {
            dynamic_cast<platform::ui::CustomEdit&>(*platform::ui::testing::ControleDe(f, nome)).SetText(texto);
        };
    }

    // Closes a window a row left open, answering what closing asks by default.
    void Fecha(Form& f) {
        if (!f.Showing()) return;
        auto antes = Messages().onUnanswered;
        Messages().onUnanswered = [](const platform::ui::MessageRequest& r) { return r.DefaultButton(); };
        if (f.Modal()) {
            if (f.ModalResult() == platform::ui::mrNone) f.SetModalResult(platform::ui::mrCancel);
        } else {
            f.Close();
        }
        ProcessEvents();
        Messages().onUnanswered = std::move(antes);
    }

    std::unique_ptr<TFrmMenu> menu_;
    std::vector<Form*> abertos_;
    std::vector<std::string> relatorios_;
};

}  // namespace backoffice::testing
