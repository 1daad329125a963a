#pragma once
// The seller commission windows over comissoes.h: the bands of one seller
// (TfrmCadComissosXDescontos, from the seller register), the generation
// (TfrmComissoesVendedores, C1028) and the report (TfrmRelComissoes,
// ComissesdeVendedores1). No SQL here.
#include "backoffice/sales/comissoes.h"
#include "backoffice/sales/lista_propria.h"
#include "backoffice/sales/ui.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/master_detail_form.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <memory>
#include <string>

namespace backoffice::sales {

// "Cadastro Comissões X Desconto": the opener sets cod_vend and nome_vend.
// The seller is the header (given), the bands its lines (TFrmSoLinhas).
class TfrmCadComissosXDescontos : public common::TFrmSoLinhas {
public:
    TfrmCadComissosXDescontos(ui::Component* owner, platform::db::Database& db);
    ~TfrmCadComissosXDescontos() override;
    int cod_vend = 0;
    std::string nome_vend;

    ui::GroupBox* GroupVendedor;
    ui::Label* LblVendedor;
    ui::DBGrid* GridFaixas;
    common::TCurrencyEdit *EdtDesconto, *EdtComissao;
    ui::Button *BtnIncluir, *BtnExcluir;
    void FormShow();
    void BtnIncluirClick();
    // The band's removal: the window has no header of its own to delete.
    void BtnExcluirClick() override;
    void BtnGravaClick() override { BtnIncluirClick(); }
    void BtnExcluiClick() override { BtnExcluirClick(); }
    platform::db::Query& Faixas() { return Itens(); }

private:
    int Codigo() const override { return cod_vend; }
};

// "Gera Comissões de Vendedores".
class TfrmComissoesVendedores : public common::TForm {
public:
    TfrmComissoesVendedores(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TfrmComissoesVendedores() override;
    common::TMaskEdit *EdtDataIni, *EdtDataFim;
    ui::RadioGroup* RdgTipo;
    ui::GroupBox* GroupVendedor;
    common::TEdit *EdtCodVend, *EdtNomeVend;
    ui::Button *BtnConsVend, *BtnGerar;
    ui::Label* LblGerando;
    ui::ListBox* ListLog;
    std::unique_ptr<common::CampoCodigo> vendedor;
    void TrocaTipo();
    void BtnGerarClick();  // "Gerar as Comissões"

private:
    platform::db::Database& db_;
    int codEmp_;
};

// "Relatório de Comissões": the opener's seller (cod_vendedor, nome_vendedor)
// or the one chosen in the lookup (Tag 6) as it shows.
class TfrmRelComissoes : public common::TForm {
public:
    TfrmRelComissoes(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TfrmRelComissoes() override;
    int cod_vendedor = 0;
    std::string nome_vendedor;

    ui::GroupBox* GroupVendedor;
    ui::Label* LblVendedor;
    ui::Button *BtnLocalizar, *BtnImprimir;
    ui::DBGrid *GridComissoes, *GridVendas, *GridItens;
    void FormShow();
    void FormActivate();     // no seller yet: the lookup, right after; none chosen closes the window
    void ConsultaInicial();  // that lookup
    void Localiza();      // "Localizar Vendedor"
    void BtnImprimirClick();
    platform::db::Query& Geracoes() { return comissoes_; }
    platform::db::Query& Vendas() { return vendas_; }
    platform::db::Query& Itens() { return itens_; }

private:
    struct Seguidor;
    void Carrega();
    void VendasDaGeracao();
    void ItensDaVenda();
    platform::db::Database& db_;
    int codEmp_;
    platform::db::Transaction tr_;
    platform::db::Query comissoes_, vendas_, itens_, tabela_;
    ui::DataSource *dsComissoes_, *dsVendas_, *dsItens_;
    std::unique_ptr<Seguidor> seguidor_;
    ui::Timer* consulta_;
    bool imprimindo_ = false;
};

}  // namespace backoffice::sales
