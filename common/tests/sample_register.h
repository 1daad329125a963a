#pragma once
// A register form of user groups written the way every register form is:
// its code field named after the key column, its own statement and
// transaction, the access code and the flow of the base form.
#include <common/data_helpers.h>
#include <common/register_forms.h>

#include <platform/db/database.h>
#include <platform/ui/messages.h>

namespace common::testing {

class TFrmCadGrupo : public TFrmCadastroNovo {
public:
    TFrmCadGrupo(platform::ui::Component* owner, platform::db::Database& db)
        : TFrmCadastroNovo(owner), db_(db), tr_(db), stmt_(db, tr_), codigo_(db) {
        namespace ui = platform::ui;
        SetName("FrmCadGrupo");
        SetCaption("Cadastro de Grupo");
        SetClientSize(420, 260);
        auto rotulo = [&](const char* texto, int y) {
            auto* l = new ui::Label(this);
            l->SetParent(Panel1);
            l->SetCaption(texto);
            l->SetBounds(10, y + 3, 90, 16);
        };
        rotulo("Código", 10);
        cod_grupo = new TAlignedit(this);
        cod_grupo->SetName("cod_grupo");
        cod_grupo->SetParent(Panel1);
        cod_grupo->SetBounds(110, 10, 80, 22);
        rotulo("Nome(*)", 40);
        EdtNome = new TEdit(this);
        EdtNome->SetName("EdtNome");
        EdtNome->SetParent(Panel1);
        EdtNome->SetBounds(110, 40, 280, 22);
        EdtNome->SetObrigatorio(true);
        EdtNome->SetCharCase(ui::CharCase::UpperCase);
        rotulo("Super(*)", 70);
        ComboSuper = new TComboBox(this);
        ComboSuper->SetName("ComboSuper");
        ComboSuper->SetParent(Panel1);
        ComboSuper->SetStyle(ui::ComboStyle::DropDownList);
        ComboSuper->Items().Add("S - Sim");
        ComboSuper->Items().Add("N - Não");
        ComboSuper->SetBounds(110, 70, 120, 22);
        ComboSuper->SetObrigatorio(true);
        rotulo("Cadastro", 100);
        EdtCadastro = new TEdit(this);
        EdtCadastro->SetName("EdtCadastro");
        EdtCadastro->SetParent(Panel1);
        EdtCadastro->SetReadOnly(true);
        EdtCadastro->SetBounds(110, 100, 120, 22);
        OnShow = [this](ui::Component&) { FormShow(); };
        Criado();
    }

    TAlignedit* cod_grupo;
    TEdit* EdtNome;
    TComboBox* ComboSuper;
    TEdit* EdtCadastro;
    bool inserindo = false;
    std::string funcao = "B002";

    void FormShow() {
        if (Tag() == 0) {
            inserindo = true;
            if (Acesso(funcao, "I")) {
                Botoes('N');
                cod_grupo->SetReadOnly(false);
                cod_grupo->SetFocus();
            } else {
                MostraSemPermissao();
                Botoes('C');
            }
        } else if (Tag() == 1) {
            Botoes('G');
        }
    }
    void BtnNovoClick() override {
        TFrmCadastroNovo::BtnNovoClick();
        inserindo = true;
        if (!Acesso(funcao, "I")) return MostraSemPermissao();
        Botoes('N');
        cod_grupo->SetReadOnly(false);
        cod_grupo->SetFocus();
    }
    void BtnAlterarClick() override {
        if (!Acesso(funcao, "A")) return MostraSemPermissao();
        inserindo = false;
        Botoes('A');
        cod_grupo->SetReadOnly(true);
        EdtNome->SetFocus();
    }
    bool BtnGravarClick() override {
        if (!TFrmCadastroNovo::BtnGravarClick()) return false;
        if (inserindo && !Acesso(funcao, "I")) {
            MostraSemPermissao();
            return false;
        }
        try {
            const std::string super = ComboSuper->ItemIndex() == 0 ? "S" : "N";
            if (inserindo && cod_grupo->Text().empty()) {
                const int codigo = GravaComProximoCodigo("GRUPO_USUARIO", "COD_GRUPO", codigo_, tr_, [&](int c) {
                    Grava("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (:COD, :NOME, :SUPER)", c, super);
                });
                cod_grupo->SetText(std::to_string(codigo));
            } else {
                if (tr_.InTransaction()) tr_.Commit();
                tr_.StartTransaction();
                Grava(inserindo ? "INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (:COD, :NOME, :SUPER)"
                                : "UPDATE GRUPO_USUARIO SET NOME_GRUPO = :NOME, SUPER_GRUPO = :SUPER WHERE COD_GRUPO = :COD",
                      std::stoi(cod_grupo->Text()), super);
                tr_.Commit();
            }
            Botoes('G');
            return true;
        } catch (const std::exception&) {
            if (tr_.InTransaction()) tr_.Rollback();
            platform::ui::ShowMessage("Erro ao Gravar o Grupo");
            return false;
        }
    }
    void BtnExcluirClick() override {
        TFrmCadastroNovo::BtnExcluirClick();
        if (!Acesso(funcao, "E")) return MostraSemPermissao();
        if (ExcluiRegistro("GRUPO_USUARIO", *cod_grupo, stmt_, tr_)) Botoes('E');
    }
    void BtnCancelarClick() override {
        TFrmCadastroNovo::BtnCancelarClick();
        Botoes('C');
    }

private:
    void Grava(const std::string& sql, int codigo, const std::string& super) {
        stmt_.Close();
        stmt_.SetSQL(sql);
        stmt_.ParamByName("COD").SetAsInteger(codigo);
        stmt_.ParamByName("NOME").SetAsString(EdtNome->Text());
        stmt_.ParamByName("SUPER").SetAsString(super);
        stmt_.ExecSQL();
    }

    platform::db::Database& db_;
    platform::db::Transaction tr_;
    platform::db::Query stmt_;
    platform::db::Query codigo_;
};

}  // namespace common::testing
