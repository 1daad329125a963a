#pragma once
// The stock registers and lookups: locations, adjustment reasons, ICMS
// groups, sections with their groups and subgroups, brands.
#include "backoffice/stock/registros.h"

#include <backoffice/products/formularios.h>
#include <common/master_detail_form.h>

#include <platform/ui/dialogs.h>

#include <string>
#include <vector>

namespace backoffice::stock {

namespace ui = platform::ui;
using common::TFrmCadastroTabela;
using common::TFrmConsTabela;
using common::Valores;

extern const products::DefinicaoCadastroNome kCadLocaisEstoque, kCadMarcas;
using TFrmCadLocaisEstoque = products::CadastroNome<kCadLocaisEstoque>;
using TFrmCadMarcas = products::CadastroNome<kCadMarcas>;

class TFrmCadMotivo : public products::TFrmCadComConsulta {
public:
    TFrmCadMotivo(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;
    common::TComboBox* ComboMotivo;
    void Preenche(const Valores& v) override;

protected:
    void Padroes() override;
};

class TFrmCadGICMS : public products::TFrmCadComConsulta {
public:
    TFrmCadGICMS(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *EdtCST;
    common::TCurrencyEdit* EdtAliq;
    common::TComboBox *ComboTipo, *ComboICMSServico;
    ui::CheckBox* CheckECF;

protected:
    void Padroes() override;
};

class TFrmCadSecao : public products::TFrmCadComConsulta {
public:
    TFrmCadSecao(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;
    ui::CheckBox* CheckBebidas;
    ui::GroupBox* GroupFoto;
    ui::Image* Image;
    ui::Button *BtnFoto, *BtnLimpa;
    ui::OpenDialog* OpenPicture;
    void BtnFotoClick();
    void BtnLimpaClick();
    Valores LeValores() const override;
    void Preenche(const Valores& v) override;
    void BtnCancelarClick() override;
    void BtnExcluirClick() override;

protected:
    void Padroes() override;
    // The groups and subgroups of the section, after every save that passed the name check.
    void AposGravar(bool gravou) override;
};

// "Grupo/subGrupo da Seção <name>": the groups of one section and the
// subgroups of the group under the cursor, each level its grid, the code
// and name typed and its save and delete.
class TFrmSecaoGrupo : public common::TFrmMestreDetalhe {
public:
    TFrmSecaoGrupo(ui::Component* owner, platform::db::Database& db, int secao, const std::string& nomeSecao);
    ui::DBGrid* DBGrid2;
    common::TEdit *EdtCodGrupo, *EdtNomeGrupo, *EdtCodSubGrupo, *EdtNomeSubGrupo;
    ui::Button *BtnGravaGrupo, *BtnExcluiGrupo, *Button1, *Button2;

    void FormShow();
    void BuscaGrupo() { BuscaItens(); }
    void BuscaSubGrupo() { BuscaSubItens(); }
    void DBGrid1DblClick() { Altera(grupo_); }
    void DBGrid2DblClick() { Altera(sub_); }
    void BtnGravaGrupoClick();
    void BtnExcluiGrupoClick();
    void Button1Click();  // subgroup save
    void Button2Click();  // subgroup delete
    platform::db::Query& Grupos() { return Itens(); }
    platform::db::Query& SubGrupos() { return SubItens(); }

protected:
    int Codigo() const override { return secao_; }
    // The section is saved by its register: this window only shows it.
    bool GravaCabecalho() override { return false; }
    void ExcluiCabecalho() override {}

private:
    struct Nivel {
        Nivel(platform::db::Database& db, DefinicaoCadastro d, const char* chave, platform::db::Query& q);
        common::RegistroCadastro reg;
        const char* chave;  // the code column
        platform::db::Query& q;
        common::TEdit *cod = nullptr, *nome = nullptr;
        bool insere = true;
        int Atual() const;
    };
    void Monta(ui::GroupBox* painel, Nivel& n, ui::DBGrid* grade, const char* cod, const char* nome, ui::Button*& grava,
               const char* nomeGrava, ui::Button*& exclui, const char* nomeExclui);
    static void Altera(Nivel& n);
    static bool Confere(Nivel& n);
    // Saved under the row altered or the code typed; a refusal shown.
    static void Grava(Nivel& n, const std::vector<int>& pais);
    static void Limpa(Nivel& n);
    // The current row, asked first; false when there was none or the answer was no.
    static bool Exclui(Nivel& n, const std::vector<int>& pais, const char* pergunta, const char* erro);
    int secao_;
    Nivel grupo_, sub_;
};

using products::CriaConsultaTabela;
CriaConsultaTabela CriaTFrmConsLocaisEstoque, CriaTFrmConsMotivo, CriaTFrmConsGRP, CriaTFrmConsMarcas;
// The opener sets filtros["SEC"] (and ["GRUPO"]) from its fields.
CriaConsultaTabela CriaTFrmConsGrupo, CriaTFrmConsSubGrupo;

// Menu lookups that create their register: reason Tag 1, ICMS group Tag 3,
// section Tag 3.
void RegistraReceptoresDoMenu(common::Banco banco);

}  // namespace backoffice::stock
