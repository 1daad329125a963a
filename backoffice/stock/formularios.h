#pragma once
// The stock registers and lookups: locations, adjustment reasons, ICMS
// groups, sections with their groups and subgroups, brands.
#include "backoffice/stock/registros.h"

#include <backoffice/products/formularios.h>

#include <platform/ui/dialogs.h>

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
// subgroups of the group under the cursor.
class TFrmSecaoGrupo : public common::TForm {
public:
    TFrmSecaoGrupo(ui::Component* owner, platform::db::Database& db, int secao, const std::string& nomeSecao);
    ~TFrmSecaoGrupo() override;
    ui::DBGrid *DBGrid1, *DBGrid2;
    common::TEdit *EdtCodGrupo, *EdtNomeGrupo, *EdtCodSubGrupo, *EdtNomeSubGrupo;
    ui::Button *BtnGravaGrupo, *BtnExcluiGrupo, *Button1, *Button2;
    bool insereGrupo = true, insereSubGrupo = true;

    void FormShow();
    void BuscaGrupo();
    void BuscaSubGrupo();
    int OrdemGrupo();
    int OrdemSubGrupo();
    void DBGrid1DblClick();
    void DBGrid2DblClick();
    void BtnGravaGrupoClick();
    void BtnExcluiGrupoClick();
    void Button1Click();  // subgroup save
    void Button2Click();  // subgroup delete
    platform::db::Query& Grupos() { return qGrupo_; }
    platform::db::Query& SubGrupos() { return qSub_; }

private:
    struct Segue : platform::db::DataSetListener {
        explicit Segue(TFrmSecaoGrupo& f) : f_(f) {}
        void RecordMoved(platform::db::DataSet&) override { f_.BuscaSubGrupo(); }
        TFrmSecaoGrupo& f_;
    };
    int GrupoAtual() const;
    platform::db::Database& db_;
    int secao_;
    common::RegistroCadastro grupo_, sub_;
    platform::db::Transaction trGrupo_, trSub_;
    platform::db::Query qGrupo_, qSub_;
    ui::DataSource *dsGrupo_, *dsSub_;
    Segue segue_;
};

using products::CriaConsultaTabela;
CriaConsultaTabela CriaTFrmConsLocaisEstoque, CriaTFrmConsMotivo, CriaTFrmConsGRP, CriaTFrmConsMarcas;
// The opener sets filtros["SEC"] (and ["GRUPO"]) from its fields.
CriaConsultaTabela CriaTFrmConsGrupo, CriaTFrmConsSubGrupo;

// Menu lookups that create their register: reason Tag 1, ICMS group Tag 3,
// section Tag 3.
void RegistraReceptoresDoMenu(common::Banco banco);

}  // namespace backoffice::stock
