#pragma once
// A customer's history: the statement TFrmRelExtratoCliente ("Relatório de
// Extrato de Cliente", menu R108) printed on Report/RelExtratoCliente.rpt,
// the products sold TFrmProdutoCliente ("Produtos Vendidos", menu C211) with
// TFrmVendasProduto ("Produto/Venda"), and TSelIntervaloProduto ("Relatório
// Produto X Cliente", from the customer lookup's Tag 45 of menu R1024)
// printed on Report/RelProdutoCliente.rpt.
#include "backoffice/sales/extrato_cliente.h"
#include "backoffice/sales/lista_propria.h"
#include "backoffice/sales/ui.h"

#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/table_register.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>

#include <functional>
#include <memory>
#include <string>

namespace backoffice::sales {

class TFrmRelExtratoCliente : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelExtratoCliente(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ~TFrmRelExtratoCliente() override;

    common::TAlignedit* EdtCodCli;
    common::TEdit* EdtNomeCli;
    ui::Button* BtnConsCli;
    std::unique_ptr<common::CampoCodigo> campoCli;

    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    platform::db::MemDataSet& Dados() { return dados_; }
    const TotaisExtrato& Totais() const { return totais_; }

private:
    platform::db::Database& db_;
    int codEmp_;
    ExtratoClienteService servico_;
    ParametrosExtrato parametros_;
    platform::db::MemDataSet dados_;
    TotaisExtrato totais_;
};

class TFrmProdutoCliente : public common::TForm, private ListaPropria {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmProdutoCliente(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu = 0);
    ~TFrmProdutoCliente() override;

    common::TAlignedit* EdtCodCli;
    common::TEdit* EdtNomeCli;
    ui::Button *BtnConsCli, *BtnOK, *BtnSair, *BtnVendas;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::CheckBox* CheckEmp;
    ui::DBGrid* DBGrid1;
    std::unique_ptr<common::CampoCodigo> campoCli;

    void FormShow();
    void BtnOKClick();
    void BtnVendasClick();
    platform::db::Query& Produtos() { return q_; }

private:
    int codEmp_;
    ExtratoClienteService servico_;
};

class TFrmVendasProduto : public common::TForm, private ListaPropria {
public:
    TFrmVendasProduto(ui::Component* owner, platform::db::Database& db);
    ~TFrmVendasProduto() override;
    ui::DBGrid* DBGrid1;
    ui::Button* BtnSair;
    platform::db::Transaction& Transacao() { return tr_; }
    platform::db::Query& Dados() { return q_; }

private:
};

class TSelIntervaloProduto : public common::TForm {
public:
    TSelIntervaloProduto(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx);
    ~TSelIntervaloProduto() override;

    int COD = 0;
    std::string Nome;
    common::TMaskEdit *EdtDataIni, *EdtDataFin;
    ui::Button* BtnVisualizar;

    // "Visualizar o relatório": the list previewed, then the form closes.
    void BtnVisualizarClick();

private:
    platform::db::Database& db_;
    reports::ContextoRelatorio ctx_;
    platform::db::Query itens_, total_;
};

// The customer lookup's Tag 45 (menu "Produtos X Clientes"): the chosen
// customer in a new TSelIntervaloProduto, shown without blocking.
void RegistraReceptorProdutosXClientes(common::Banco banco, std::function<reports::ContextoRelatorio()> ctx);

}  // namespace backoffice::sales
