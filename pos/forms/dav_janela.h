#pragma once
// What the DAV windows share: the entry windows (pre-sale, service order)
// with a header saved first, its lines, F9 joining another open document
// through a small panel and F5 closing it; and their consults by number or
// date, the search kind kept in dovuzazodav.ini.
#include "pos/core/impressora.h"

#include <common/interposer.h>

#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace pos {

struct ColunaGrade {
    const char* titulo;
    int largura;
};
// A grid with its header row only.
platform::ui::StringGrid* CriaGradeDAV(platform::ui::Component* owner, platform::ui::Control* pai, int x, int y, int w,
                                       int h, std::initializer_list<ColunaGrade> colunas);
// One row a line below the header, the first one selected.
void PreencheGrade(platform::ui::StringGrid* g, const std::vector<std::vector<std::string>>& linhas);

class TFrmEntradaDAV : public common::TForm {
public:
    platform::ui::Panel *Panel3 = nullptr, *Panel4 = nullptr;
    common::TEdit *EdtData = nullptr, *EdtCodcli = nullptr, *EdtNomecli = nullptr, *EdtCodTPV = nullptr,
                  *EdtNomeTPV = nullptr, *EdtSequencia = nullptr;
    common::TEdit *EdtCodPro = nullptr, *EdtNomePro = nullptr, *EdtCodVend = nullptr, *EdtNomeVend = nullptr,
                  *EdtQuant = nullptr, *EdtValorUnit = nullptr, *EdtDescVr = nullptr;
    platform::ui::Button *BtnGravar = nullptr, *BtnFechar = nullptr, *BtnSair = nullptr, *BtnGrava = nullptr,
                         *BtnCancelar = nullptr, *BtnOK = nullptr;
    platform::ui::StringGrid* DBGrid1 = nullptr;
    platform::ui::StatusBar* StatusBar1 = nullptr;

    // F9 shows the join panel (refused before the header is saved).
    void MostraJuntar();
    virtual void DBGrid1DblClick() = 0;

protected:
    struct DefinicaoEntrada {
        const char *nome, *titulo;
        int largura, altura;
        const char* aberta;        // leaving with the document open: "Pré-Venda Aberta"
        const char* semCabecalho;  // F9 before the header is saved
        int larguraRotulo;         // of a field's caption; 0: the field's, at least 90
    };
    TFrmEntradaDAV(platform::ui::Component* owner, TDM& dm, TFiscalECF* ecf, DefinicaoEntrada def);

    platform::ui::Panel* Barra();
    platform::ui::Button* Botao(platform::ui::Control* pai, const char* nome, const char* texto, int x, int y,
                                int w = 110);
    // A field under its caption (none when empty).
    platform::ui::Button* Botao(platform::ui::Control* pai, const char* nome, const char* texto, int x, int y, int w,
                                std::function<void()> clique);
    // The fields of a panel, each under its caption, in their tab order.
    struct DefinicaoCampo {
        common::TEdit** campo;
        const char *rotulo, *nome;
        int x, y, w;
        bool soLeitura = false;
    };
    void Campos(platform::ui::Control* pai, std::initializer_list<DefinicaoCampo> campos);
    common::TEdit* Campo(platform::ui::Control* pai, const char* rotulo, const char* nome, int x, int y, int w,
                         bool soLeitura = false);
    // A total's caption and its value (named `nome`) in the totals box.
    platform::ui::Label* Total(platform::ui::Control* caixa, const char* rotulo, const char* nome, int y, int xRotulo,
                               int wRotulo, int xValor, int wValor);
    void CriaGrade(int x, int y, int w, int h, std::initializer_list<ColunaGrade> colunas);
    struct DefinicaoJuntar {
        const char *painel, *rotulo, *edit, *ok;
        int x, y, w, larguraOk;
    };
    // The hidden join panel with its field, OK (through BtnOKClick) and the ESC hint.
    platform::ui::Panel* CriaJuntar(const DefinicaoJuntar& def);
    void CriaStatus(int y, const char* texto);
    // F5 `fechar`, F9, F10 the fiscal menu while none is open, ESC hides the
    // join panel, F2 `consulta`, Ctrl+P the price look-up.
    void LigaTeclas(std::function<void()> fechar, std::function<void()> consulta);
    virtual bool BtnOKClick() = 0;
    void AbreMenuFiscal();
    // The product look-up under `tag`, its row handed to the product fields.
    void ConsultaProduto(int tag);

    struct RegraCliente {
        int tagSituacao;
        bool zeroEhErro;     // an empty code is a failed look-up, not an unknown customer
        bool todosOsAvisos;  // a customer both inactive and blocked hears both
    };
    // The customer typed: found, active and not blocked, each refusal told
    // with the name cleared and the focus back; past the default customer, its
    // situation shown and, over the maximum delay, a release asked.
    bool ConfereCliente(const RegraCliente& regra, int clientePadrao, int atrasoMaximo);
    // Clears the fields, "1" in the quantity.
    static void Limpa(std::initializer_list<common::TEdit*> campos);

    TDM& dm_;
    TFiscalECF* ecf_;
    DefinicaoEntrada def_;
    bool aberta_ = false;
    platform::ui::Panel* juntar_ = nullptr;
    common::TEdit* editJuntar_ = nullptr;

private:
    bool conferindoCliente_ = false;
};

class TFrmConsDAV : public common::TForm {
public:
    common::TComboBox* ComboCons = nullptr;
    platform::ui::GroupBox* GB2 = nullptr;
    common::TEdit* EdtCons = nullptr;
    platform::ui::DateTimePicker *EdtDataIni = nullptr, *EdtDataFin = nullptr;
    platform::ui::Label* LblA = nullptr;
    platform::ui::Button *BtnOk = nullptr, *BtnSair = nullptr;
    platform::ui::StringGrid* DBGrid1 = nullptr;
    virtual void ComboConsChange() = 0;
    virtual void BtnOkClick() = 0;

protected:
    // The search kinds and the search's controls; the form adds the rest.
    TFrmConsDAV(platform::ui::Component* owner, TDM& dm, const char* nome, const char* titulo, int altura,
                std::initializer_list<const char*> tipos);
    platform::ui::Button* Botao(const char* nome, const char* texto, int x, int y, int w, std::function<void()> clique);
    // The keys, the search kind kept from the last time and the first
    // search's controls: last in the form's constructor.
    void Conclui();
    // The number typed for search kind 0; false (focus there) when there is none.
    bool Sequencia(std::int64_t& seq);
    // Shows the rows and selects the grid.
    void Mostra(const std::vector<std::vector<std::string>>& linhas);
    TDM& dm_;

private:
    std::string ini_;
};

}  // namespace pos
