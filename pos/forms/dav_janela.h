#pragma once
// What the DAV windows share: the entry windows (pre-sale, service order)
// with a header saved first, its lines, F9 joining another open document
// through a small panel and F5 closing it; and their consults by number or
// date, the search kind kept in dovuzazodav.ini.
#include "pos/core/contexto_janelas.h"
#include "pos/core/impressora.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/master_detail_form.h>

#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace pos {

// The F2 lookup of a DAV window's code: `cria`'s form shown under `tag`, its
// row handed back through the receiver `consulta`, the focus on `foco` after
// a choice.
common::DefinicaoCampoCodigo ConsultaDAV(const char* consulta, int tag, std::function<platform::ui::Form*()> cria,
                                         platform::ui::Control* foco = nullptr);
// A code (a whole number; 0 names none) named by what `nome` reads, trimmed;
// an empty name names none.
common::BuscaDeCodigo BuscaPeloNome(std::function<std::string(int codigo)> nome);
// A DAV window's seller code: its name shown, "Vendedor não Cadastrado",
// "Vendedor não Ativo" (no name shown), "Erro ao Buscar o Vendedor".
void RegrasVendedorDAV(ContextoJanelas& dm, common::DefinicaoCampoCodigo& d);
// A DAV window's sale type: its name shown, "Tipo de Venda não Cadastrado"; a
// read the database refuses is told first ("Erro ao Selecionar o(a) tipo_venda").
void RegrasTipoVendaDAV(ContextoJanelas& dm, common::DefinicaoCampoCodigo& d);

// On the master/detail base with the window's own toolbar: the header on
// Panel3, the line on Panel4, the lines as text rows in DBGrid1.
class TFrmEntradaDAV : public common::TFrmMestreDetalhe {
public:
    platform::ui::Panel *Panel3 = nullptr, *Panel4 = nullptr;
    common::TEdit *EdtData = nullptr, *EdtCodcli = nullptr, *EdtNomecli = nullptr, *EdtCodTPV = nullptr,
                  *EdtNomeTPV = nullptr, *EdtSequencia = nullptr;
    common::TEdit *EdtCodPro = nullptr, *EdtNomePro = nullptr, *EdtCodVend = nullptr, *EdtNomeVend = nullptr,
                  *EdtQuant = nullptr, *EdtValorUnit = nullptr, *EdtDescVr = nullptr;
    // The window's own toolbar and line buttons (BtnGrava is the base's).
    platform::ui::Button *BotaoGravar = nullptr, *BtnFechar = nullptr, *BotaoSair = nullptr,
                         *BotaoCancelaItem = nullptr, *BtnOK = nullptr;
    platform::ui::StatusBar* StatusBar1 = nullptr;

    // F9 shows the join panel (refused before the header is saved).
    void MostraJuntar();
    // F5 and the toolbar's "Fechar": the document closed; false when it stays.
    virtual bool BtnFecharClick() = 0;
    // The line typed saved; false (told) when refused.
    virtual bool GravaItem() = 0;
    void BtnGravaClick() override { GravaItem(); }

protected:
    struct DefinicaoEntrada {
        const char *nome, *titulo;
        int largura, altura;
        const char* aberta;        // leaving with the document open: "Pré-Venda Aberta"
        const char* semCabecalho;  // F9 before the header is saved
        int larguraRotulo;         // of a field's caption; 0: the field's, at least 90
    };
    TFrmEntradaDAV(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf, DefinicaoEntrada def,
                   std::vector<common::ColunaItens> colunas);

    struct BotaoDaBarra {
        platform::ui::Button** botao;
        const char *nome, *texto;
        std::function<void()> clique;
    };
    // The toolbar's buttons from the left.
    void Barra(std::initializer_list<BotaoDaBarra> botoes);
    platform::ui::Button* Botao(platform::ui::Control* pai, const char* nome, const char* texto, int x, int y,
                                int w = 110);
    platform::ui::Button* Botao(platform::ui::Control* pai, const char* nome, const char* texto, int x, int y, int w,
                                std::function<void()> clique);
    // The fields of a panel, each under its caption (none when empty), in their tab order.
    struct DefinicaoCampo {
        common::TEdit** campo;
        const char *rotulo, *nome;
        int x, y, w;
        bool soLeitura = false;
        // A masked field instead (`campo` null).
        common::TMaskEdit** mascarado = nullptr;
        const char* mascara = nullptr;
    };
    static DefinicaoCampo ComMascara(common::TMaskEdit** campo, const char* mascara, const char* rotulo,
                                     const char* nome, int x, int y, int w) {
        return {nullptr, rotulo, nome, x, y, w, false, campo, mascara};
    }
    void Campos(platform::ui::Control* pai, std::initializer_list<DefinicaoCampo> campos);
    // A total's caption and its value (named `nome`) in the totals box.
    platform::ui::Label* Total(platform::ui::Control* caixa, const char* rotulo, const char* nome, int y, int xRotulo,
                               int wRotulo, int xValor, int wValor);
    struct DefinicaoJuntar {
        const char *painel, *rotulo, *edit, *ok;
        int x, y, w, larguraOk;
    };
    // The hidden join panel with its field, OK (through BtnOKClick) and the ESC hint.
    platform::ui::Panel* CriaJuntar(const DefinicaoJuntar& def);
    void CriaStatus(int y, const char* texto);
    // F9, F10 the fiscal menu while none is open, ESC hides the join panel,
    // F2 left to a bound code's lookup, else Consulta, Ctrl+P the price
    // look-up (F5 is the base's closing key).
    void TeclaDaJanela(platform::ui::Word& key, platform::ui::ShiftState shift) override;
    virtual void Consulta() = 0;  // F2 in a focused code not bound to the shared field
    // `codigo` and its `nome` on the shared field, its refusals told as the
    // window's notices. Leaving it checks nothing: the window's own OnExit,
    // set after, and its saves call Verifica where the code is checked.
    common::CampoCodigo& LigaCodigo(common::TEdit* codigo, common::TEdit* nome, common::DefinicaoCampoCodigo d);
    void FechaDocumento() override { BtnFecharClick(); }
    virtual bool BtnOKClick() = 0;
    void AbreMenuFiscal();
    // The product look-up under `tag`, its row handed to the product fields.
    void ConsultaProduto(int tag);

    // A document is saved and closed by its own buttons and never deleted here.
    bool GravaCabecalho() override { return false; }
    void ExcluiCabecalho() override {}

    struct RegraCliente {
        int tagSituacao;
        bool zeroEhErro;     // an empty code is a failed look-up, not an unknown customer
        bool todosOsAvisos;  // a customer both inactive and blocked hears both
    };
    // The customer typed: found, active and not blocked, each refusal told
    // with the name cleared and the focus back; past the default customer, its
    // situation shown and, over the maximum delay, a release asked.
    bool ConfereCliente(const RegraCliente& regra, int clientePadrao, int atrasoMaximo);
    // Clears the fields.
    static void Limpa(std::initializer_list<platform::ui::CustomEdit*> campos);
    // After a line's save: a refusal told with the focus on its field
    // (`outro` for the rest) and, but for a failed write, the line kept;
    // otherwise the inputs cleared, the lines read again, the product
    // code focused. True when saved.
    bool ItemGravado(const std::string& erro, std::initializer_list<std::pair<const char*, common::TEdit*>> focos,
                     common::TEdit* outro);
    // The inputs cleared, the lines read again and the product code focused;
    // true when `erro` is empty.
    bool ReleLinhas(const std::string& erro);

    ContextoJanelas& dm_;
    TFiscalECF* ecf_;
    DefinicaoEntrada def_;
    bool aberta_ = false;
    platform::ui::Panel* juntar_ = nullptr;
    common::TEdit* editJuntar_ = nullptr;

private:
    template <class Campo> Campo* CampoComRotulo(platform::ui::Control* pai, const DefinicaoCampo& c);
    bool conferindoCliente_ = false;
    std::vector<std::unique_ptr<common::CampoCodigo>> campos_;
};

// The consults list the documents in the base's text grid (DBGrid1).
class TFrmConsDAV : public common::TFrmMestreDetalhe {
public:
    common::TComboBox* ComboCons = nullptr;
    platform::ui::GroupBox* GB2 = nullptr;
    common::TEdit* EdtCons = nullptr;
    platform::ui::DateTimePicker *EdtDataIni = nullptr, *EdtDataFin = nullptr;
    platform::ui::Label* LblA = nullptr;
    platform::ui::Button *BtnOk = nullptr, *BotaoSair = nullptr;
    virtual void ComboConsChange() = 0;
    virtual void BtnOkClick() = 0;

protected:
    // The search kinds and the search's controls; the form adds the rest.
    TFrmConsDAV(platform::ui::Component* owner, ContextoJanelas& dm, const char* nome, const char* titulo, int altura,
                std::initializer_list<const char*> tipos, std::vector<common::ColunaItens> colunas);
    platform::ui::Button* Botao(const char* nome, const char* texto, int x, int y, int w, std::function<void()> clique);
    // The keys, the search kind kept from the last time and the first
    // search's controls: last in the form's constructor.
    void Conclui();
    // A change of search kind: the code (kind 0, its group captioned `legendaCodigo`), the
    // period (kind 1) or the open ones (kind 2) with no key.
    void MudaTipoConsulta(const char* legendaCodigo);
    // The number typed for search kind 0; false (focus there) when there is none.
    bool Sequencia(std::int64_t& seq);
    // Shows the rows (those marked in `vermelhas` drawn in red) and selects the grid.
    void Mostra(const std::vector<std::vector<std::string>>& linhas, const std::vector<bool>& vermelhas = {});
    int Codigo() const override { return 0; }
    bool GravaCabecalho() override { return false; }
    void ExcluiCabecalho() override {}
    ContextoJanelas& dm_;

private:
    std::string ini_;
};

}  // namespace pos
