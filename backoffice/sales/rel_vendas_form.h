#pragma once
// The sales report TFrmRelVendas ("Relatório de Vendas", menu R103) and its
// sale-selection form TfrmSelVendasRel for the picking list of chosen sales.
#include "backoffice/sales/rel_vendas.h"
#include "backoffice/sales/ui.h"

#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/report/model.h>
#include <platform/ui/dbctrls.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backoffice::sales {

// What the program hands the report: the customer, municipality, region and
// sales lookups (modal; each gives the chosen row or nothing) and the folder
// the text export writes to ([ConfiguracaoLocal] PastaExportacao).
struct ContextoRelVendas {
    int codEmp = 1;
    int codUsu = 0;  // the signed-in user: "Todas as Empresas" is their companies
    std::string pastaExportacao;
    std::function<ui::Form*()> consultaCliente;  // shown under Tag 14 of "FrmConsCli"
    std::function<std::optional<std::string>()> escolheMunicipio;
    std::function<std::optional<std::pair<int, std::string>>()> escolheRegiao;
    std::function<std::optional<int>()> escolheVenda;
};

// A combo whose items carry their codes (the first item "00 - TODOS", code 0).
struct ComboCodigosRelVendas {
    common::TComboBox* combo = nullptr;
    std::vector<int> codigos;
    void Carrega(const std::vector<ItemComboRelVendas>& itens);
    int Codigo() const;
    std::string TextoOuTodos() const;
};

// The filters the sales reports share, built on a report form: the customer
// group (EdtCodCli, BtnConsCli, EdtNomeCli; "0" is no customer; the lookup
// under `tag` hands the focus to "&Visualizar") and the combos ComboTipoVenda,
// ComboCaixa, Operador and cbVendedor.
struct FiltrosRelVendas {
    common::TAlignedit* codCli = nullptr;
    common::TEdit* nomeCli = nullptr;
    ui::Button* consCli = nullptr;
    std::unique_ptr<common::CampoCodigo> campoCli;
    ComboCodigosRelVendas tpv, caixa, operador, vendedor;
    void Cria(reports::TFrmSelecaoRelatorio& f, platform::db::Database& db, int tag,
              std::function<ui::Form*()> consultaCliente);
    // The combos' items from the database.
    void Carrega(platform::db::Database& db, int codEmp);
    // EMPRESA, DATAINI, DATAFIM, CAIXA, OPERADOR, TIPO_VENDA, VENDEDOR and
    // CLIENTE ("<code> - <name>", or "Todos") of the templates.
    void Variaveis(platform::report::Report& r, const std::string& empresa, platform::sys::TDateTime inicio,
                   platform::sys::TDateTime fim) const;
};

// The filters' controls under the names the forms and their tests use.
struct ControlesRelVendas {
    common::TAlignedit* EdtCodCli = nullptr;
    common::TEdit* EdtNomeCli = nullptr;
    ui::Button* BtnConsCli = nullptr;
    common::TComboBox *ComboTipoVenda = nullptr, *ComboCaixa = nullptr, *Operador = nullptr, *cbVendedor = nullptr;
    void Mostra(const FiltrosRelVendas& f);
};

class TfrmSelVendasRel : public common::TForm {
public:
    TfrmSelVendasRel(ui::Component* owner, platform::db::MemDataSet& lista, std::function<std::optional<int>()> escolhe);
    ~TfrmSelVendasRel() override;
    ui::DBGrid* DBGrid1;
    ui::Button *BtnLocalizar, *BtnExcluir, *BtnGerar;
    int Venda = 0;

private:
    platform::db::MemDataSet& lista_;
    ui::DataSource* ds_;
    std::function<std::optional<int>()> escolhe_;
};

class TFrmRelVendas : public reports::TFrmSelecaoRelatorio, public ControlesRelVendas {
public:
    TFrmRelVendas(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                  ContextoRelVendas contexto);
    ~TFrmRelVendas() override;

    common::TComboBox* cbModulo;
    ui::CheckBox *chkNFCE, *chkNF, *chkEspelhoNFCE, *chkModulo;
    ui::GroupBox* GrpModulo;
    ui::Button *btnDetalhado, *Button1, *Button2, *Button3, *Button4;

    // Written by the lookups; kept while the form is open.
    std::string CIDADE = "%";
    int Regiao = 0;
    std::string RegiaoDescricao;

    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;  // the simple report
    void Detalhado();
    void GeraTxt();
    void Romaneio(TipoRomaneio tipo);
    OpcoesRelVendas Opcoes() const;
    platform::db::MemDataSet& ListaVendas() { return lista_; }

private:
    enum class Modelo { Simples, Detalhado, Modulo };
    void Relatorio(Modelo m, reports::SaidaRelatorio saida);
    bool Pode();

    platform::db::Database& db_;
    ContextoRelVendas contexto_;
    FiltrosRelVendas filtros_;
    ComboCodigosRelVendas modulo_;
    std::string modulo_texto_ = "Mesa";
    platform::db::Query vendas_, formas_, itens_, formasVendas_, romaneio_;
    platform::db::MemDataSet lista_;
};

}  // namespace backoffice::sales
