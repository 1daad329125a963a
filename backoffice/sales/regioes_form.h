#pragma once
// The region register TfrmCadRegiao and the region lookup TfrmConsRegiao.
#include "backoffice/sales/regioes.h"
#include "backoffice/sales/ui.h"

#include <common/lookup_form.h>
#include <common/master_detail_form.h>
#include <common/register_forms.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <vector>

namespace backoffice::sales {

// Its municipalities on the " Cidades " tab are the document's lines, shown
// only while a region saved is altered.
class TfrmCadRegiao : public common::TFrmMestreDetalhe {
public:
    enum class Estado { Fechado, Navegando, Editando, Inserindo };
    TfrmCadRegiao(ui::Component* owner, platform::db::Database& db);
    ~TfrmCadRegiao() override;

    ui::PageControl* Paginas;
    ui::TabSheet *TabRegiao, *TabCidades;
    common::TEdit *EdtCodigo, *EdtDescricao;
    ui::Panel* PnlAviso;
    ui::DBGrid* GridCidades;
    ui::Button *BtnNovaCidade, *BtnExcluirCidade;

    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    void NovaCidadeClick();
    void ExcluirCidadeClick();
    // The list reopened: every region, or only the one chosen in the lookup.
    void Reabre(std::optional<int> codigo = std::nullopt);
    Estado EstadoAtual() const { return estado_; }
    platform::db::Query& Cidades() { return Itens(); }

private:
    std::vector<Regiao> regioes_;
    std::size_t atual_ = 0;
    Estado estado_ = Estado::Fechado;
    void Muda(Estado e);
    void MostraAtual();
    int Codigo() const override;
    void AoMostrar() override { Reabre(); }
    void AbrePaineis(bool cabecalho, bool itens) override;
    void PreparaInclusao() override;
    void PreparaAlteracao() override;
    bool PodeAlterar() override { return Codigo() != 0; }
    bool PodeExcluir() override { return Codigo() != 0; }
    bool GravaCabecalho() override;
    void ExcluiCabecalho() override { ExcluiRegiao(db_, Codigo()); }
    void AposExcluir() override { Reabre(); }
};

// The region lookup ("Consulta Região"): the typed text as a LIKE pattern.
class TfrmConsRegiao : public common::TFrmConsNovo {
public:
    TfrmConsRegiao(ui::Component* owner, platform::db::Database& db);
    ~TfrmConsRegiao() override;
    void FormShow() override;
    void BtnOKClick();
    void BtnLocalizarClick();
    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Transaction tr_;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::sales
