#pragma once
// The price windows: the price maintenance list (multiple selection over
// SP_CONSUTA_PRODUTO), the single-product price change of the Simples
// Nacional and the price formation of the other regimes. The arithmetic and
// the saves are in price_calc, price_change, price_list and price_formation.
#include <common/campo_codigo.h>
#include <common/control_builder.h>
#include <common/interposer.h>

#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backoffice/stock/prices/price_change.h"
#include "backoffice/stock/prices/price_formation.h"
#include "backoffice/stock/prices/price_list.h"

namespace backoffice::stock::prices {

namespace ui = platform::ui;

// The right every bulk action of the price windows asks ("A" under the
// list's menu item); a refusal shows the standard box and nothing is written.
inline constexpr const char* kAcessoAlteraPreco = "C018";
bool PermiteAlterar();

class TFrmAlteraPreco;

// F3 opens the last purchase and sale of the current product; that window
// belongs to the purchases and installs itself here. Until then F3 does nothing.
using AbreUltimaCompra = std::function<void(TFrmAlteraPreco& lista, int codPro)>;
void DefineAbreUltimaCompra(AbreUltimaCompra f);

class TFrmAlteraPreco : public common::TForm {
public:
    TFrmAlteraPreco(ui::Component* owner, platform::db::Database& db, int codEmp, int tipoEmp);
    ~TFrmAlteraPreco() override;

    common::TComboBox* ComboCons;
    ui::GroupBox* GroupCons;
    common::TEdit* EdtCons;
    common::TEdit *EdtCodSec, *EdtNomeSec, *EdtCodGrupo, *EdtNomeGrupo, *EdtCodSub, *EdtNomeSub;
    common::TEdit *EdtCodigo, *EdtNomeCodigo;  // manufacturer, ICMS group or stock sector
    ui::RadioGroup* RdgAtivo;
    ui::Button *BtnOk, *BtnSair;
    ui::DBGrid* DBGrid1;
    ui::StatusBar* StatusBar1;
    ui::Panel* PnlEstMinimo;
    common::TCurrencyEdit* EdtEstMinimo;
    ui::Button *BtnConfirma, *BtnCancela;

    void ComboConsChange();
    // Lists the selection; also the reload of the forms opened from here.
    void BtnOkClick();
    void Recarrega() { BtnOkClick(); }
    void AbrePreco();           // Enter or double click
    void AtivaDesativaClick();  // F12
    void MostraEstMinimo();     // F11
    void BtnConfirmaClick();
    void BtnCancelaClick();
    // F7, F8, F9: the forms over the selection or the current row, modal.
    void AlterarSecao();
    void AlterarImpostos();
    void Composicao();

    bool ListaAberta() const { return dados_.Active(); }
    // The current row; nullptr when the list is empty or closed.
    const LinhaPreco* Atual() const;
    // The selected rows, from the first.
    std::vector<const LinhaPreco*> Selecionadas() const;
    // The product the cursor returns to after the next reload.
    void Lembra(int codPro) { lembrado_ = codPro; }
    platform::db::Database& Banco() { return db_; }
    // The company the reports name (the main window's status bar).
    std::string NomeEmpresa;

private:
    void Abrir();
    void Fechar();
    void Teclas(ui::Word& key);
    void Liga();  // the code fields
    void Mensagem(const std::string& texto);
    void Monta(const std::vector<LinhaPreco>& linhas);

    platform::db::Database& db_;
    int codEmp_, tipoEmp_;
    int lembrado_ = 0;
    std::vector<LinhaPreco> linhas_;
    platform::db::MemDataSet dados_;
    ui::DataSource* ds_;
    std::unique_ptr<common::CampoCodigo> campoSec_, campoGrupo_, campoSub_, campoCodigo_;
};

// "Altera Preço": the cost and three prices of one product, each line with
// its markup, real margin and profit (Simples Nacional).
class TFrmAltPreco : public common::TForm {
public:
    TFrmAltPreco(ui::Component* owner, platform::db::Database& db);

    ui::Label* LProduto;
    common::TCurrencyEdit *EdtCusto, *EdtValor, *EdtPromocao, *EdtProgramado;
    common::TCurrencyEdit *EdtMLVarejoNormal, *EdtMLVarejoPro, *EdtMLProgramado;
    common::TCurrencyEdit *EdtMLVarejoNormalReal, *EdtMLVarejoPromoReal, *EdtMLVarejoProgReal;
    common::TCurrencyEdit *EdtLucroVarejoNormal, *EdtLucroPromo, *EdtLucroProg;
    ui::Button *BtnOK, *BtnCancelar;

    // Filled by the opener before showing.
    void Carrega(int codPro, const std::string& nome, Currency valor, Currency promocao, Currency programado,
                 Currency custo);
    void FormShow();
    void BtnOKClick();
    const TAltPrecoModel& Modelo() const { return m_; }

private:
    void SaiCusto();
    void SaiPreco(Linha l);
    void SaiMarkup(Linha l);
    void SaiMargem(Linha l);
    void Mostra();

    platform::db::Database& db_;
    int codPro_ = 0;
    TAltPrecoModel m_;
    // What each input shows and the four-decimal value behind it.
    std::map<const ui::Control*, std::pair<std::string, Currency>> mostrado_;
};

// "Formação de Preço de Venda": cost, margin and six prices of one product
// with the statement of its taxes and net profit for the chosen price.
class TFrmFormacaoPreco : public common::TForm {
public:
    TFrmFormacaoPreco(ui::Component* owner, platform::db::Database& db);

    common::TEdit *EdtCodProd, *EdtNomeProd;
    ui::Label *LPrecoVenda, *LPromocao, *LProgramado, *LGrupoIcms, *LMargem, *LPisCofins;
    common::TCurrencyEdit *EdtCusto, *EdtMargemLucro, *EdtSugestao, *EdtPrecoVenda, *EdtPrecoOFF, *EdtPromocao,
        *EdtPrazo, *EdtPrazoOFF;
    ui::RadioGroup* RdgPreco;
    // Créditos ICMS, PIS, COFINS; Débitos ICMS, PIS, COFINS; the nine results.
    common::TCurrencyEdit *EdtCredIcms, *EdtCredPis, *EdtCredCofins, *EdtDebIcms, *EdtDebPis, *EdtDebCofins;
    common::TCurrencyEdit *EdtReceita, *EdtCustoLiq, *EdtLucroBruto, *EdtDespesas, *EdtLucroAntes, *EdtCSocial, *EdtIR,
        *EdtLucroLiq, *EdtLucroPerc;
    ui::Button* BtnGrava;
    ui::Panel* PnlCredito;
    common::TCurrencyEdit* EdtCredito;
    ui::Button* BtnGravar;
    ui::StatusBar* StatusBar1;

    // The opener sets the code and name, the Tag (1 the price list, 0 the
    // purchase entry) and, for Tag 0, the item's cost, ICMS value and quantity.
    void Produto(int codPro, const std::string& nome);
    void ItemCompra(Currency custo, Currency valorIcms, Currency quantidade);
    void FormShow();
    void SaiMargem();
    void Calcula();  // the statement of the chosen price
    void MostraCredito();
    void BtnGravarClick();  // the ICMS credit
    void BtnGravaClick();   // the prices
    const FormationRates& Taxas() const { return taxas_; }
    // The four-decimal value behind an input.
    Currency Valor(common::TCurrencyEdit& e);

private:
    void Poe(common::TCurrencyEdit& e, std::optional<Currency> v);

    platform::db::Database& db_;
    int codPro_ = 0;
    FormationRates taxas_;
    Currency custoCompra_, creditoCompra_;
    std::map<const ui::Control*, std::pair<std::string, Currency>> mostrado_;
};

}  // namespace backoffice::stock::prices
