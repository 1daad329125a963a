#pragma once
// The region register TfrmCadRegiao (its municipalities on the " Cidades "
// tab) and the region lookup TfrmConsRegiao.
#include "backoffice/sales/regioes.h"

#include <common/lookup_form.h>
#include <common/register_forms.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <vector>

namespace backoffice::sales {

namespace ui = platform::ui;

class TfrmCadRegiao : public common::TFrmCadastroNovo {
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

    void FormShow();
    void BtnNovoClick() override;
    bool BtnGravarClick() override;
    void BtnCancelarClick() override;
    void BtnAlterarClick() override;
    void BtnExcluirClick() override;
    void BtnConsultarClick() override;
    void NovaCidadeClick();
    void ExcluirCidadeClick();
    // The list reopened: every region, or only the one chosen in the lookup.
    void Reabre(std::optional<int> codigo = std::nullopt);
    Estado EstadoAtual() const { return estado_; }
    platform::db::Query& Cidades() { return cidades_; }

private:
    platform::db::Database& db_;
    platform::db::Transaction tr_;
    platform::db::Query cidades_;
    ui::DataSource* ds_;
    std::vector<Regiao> regioes_;
    std::size_t atual_ = 0;
    Estado estado_ = Estado::Fechado;
    void Muda(Estado e);
    void MostraAtual();
    int Codigo() const;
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
