#include "pos/core/sessao.h"

#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/password.h>
#include <platform/util/text.h>


#include <fstream>

namespace pos {

namespace util = platform::util;
namespace sys = platform::sys;
using platform::db::Query;
using platform::db::TransactionScope;

std::string VerificaVersao(TDM& dm, const std::string& pasta) {
    const std::string arquivo = sys::FindFileNoCase(pasta, "versao.txt");
    if (!sys::FileExists(arquivo)) return "Arquivo versao.txt não encontrado!\rFavor reinstalar o sistema.";
    sys::TIniFile v(arquivo);
    const std::string versao = util::Trim(v.ReadString("Controle", "versao"));
    const std::string release = util::Trim(v.ReadString("Controle", "Release"));
    v.WriteString("Controle", "Produto", "MVNFCE");
    const std::string local = versao + "." + release;

    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL("SELECT FIRST 1 NUM_VERSAO, NUM_RELEASE FROM VERSAO "
             "ORDER BY CAST(NUM_VERSAO AS INTEGER) DESC, CAST(NUM_RELEASE AS INTEGER) DESC");
    q.Open();
    std::string servidor;
    bool igual = false;
    if (!q.Eof()) {
        const std::string nv = util::Trim(q.FieldByName("NUM_VERSAO").AsString());
        const std::string nr = util::Trim(q.FieldByName("NUM_RELEASE").AsString());
        servidor = nv + "." + nr;
        int a = 0, b = 0, c = 0, d = 0;
        igual = sys::TryStrToInt(nv, a) && sys::TryStrToInt(nr, b) && sys::TryStrToInt(versao, c) &&
                sys::TryStrToInt(release, d) && a == c && b == d;
    }
    q.Close();
    scope.Commit();
    if (igual) return "";
    return "Versão do PDV difere da versão do SERVIDOR!\rVersão do PDV: " + local + "\rVersão do Servidor: " + servidor;
}

std::string VerificaEmpresa(TDM& dm) {
    Sessao& s = dm.sessao;
    s.CodEmp = dm.config.CodEmp;
    s.CodCaixa = dm.config.CodCaixa;
    if (s.CodEmp <= 0) return "Empresa não configurada!";
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL("select RAZAO_EMP, CNPJ_EMP, EST_EMP from empresa where COD_EMP=:codemp");
    q.ParamByName("codemp").SetAsInteger(s.CodEmp);
    q.Open();
    if (q.Eof()) return "Empresa não cadastrada";
    s.RazaoEmp = q.FieldByName("RAZAO_EMP").AsString();
    s.CnpjEmp = q.FieldByName("CNPJ_EMP").AsString();
    s.CnpjEmpNum = util::OnlyNumbers(s.CnpjEmp);
    s.UFEmp = q.FieldByName("EST_EMP").AsString();
    q.Close();
    scope.Commit();
    s.AgruparItens = util::Trim(dm.RetornaStringTabela("PDV_AGRUPAR_ITENS", "PARAMETROS", "COD_EMP", s.CodEmp, true)) == "S";
    return "";
}

ResultadoEntrada Entrar(TDM& dm, const std::string& usuario, const std::string& senha) {
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        q.SetSQL("SELECT COD_USU, NOME_USU, SENHA_USU FROM USUARIO WHERE NOME_USU = :USUARIO");
        q.ParamByName("USUARIO").SetAsString(util::Trim(usuario));
        q.Open();
        if (q.Eof()) return ResultadoEntrada::UsuarioNaoCadastrado;
        if (!util::VerifyPassword(senha, util::Trim(q.FieldByName("SENHA_USU").AsString())))
            return ResultadoEntrada::SenhaInvalida;
        dm.sessao.CodUsu = q.FieldByName("COD_USU").AsInteger();
        dm.sessao.NomeUsu = q.FieldByName("NOME_USU").AsString();
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        return ResultadoEntrada::Erro;
    }
    dm.sessao.REST_TIPO = util::Trim(dm.RetornaStringTabela("REST_TIPO", "PARAMETROS", "COD_EMP", dm.sessao.CodEmp, true));
    dm.GravarDadosSessaoUsuario();
    return ResultadoEntrada::Ok;
}

const char* MensagemEntrada(ResultadoEntrada r) {
    switch (r) {
    case ResultadoEntrada::Ok: return "";
    case ResultadoEntrada::UsuarioNaoCadastrado: return "Usuário não Cadastrado";
    case ResultadoEntrada::SenhaInvalida: return "Senha Inválida";
    case ResultadoEntrada::Erro: break;
    }
    return "Erro ao Selecionar o Usuário";
}

std::string EntrarPorToken(TDM& dm, const std::string& pasta, const std::string& usuario, const std::string& token) {
    if (!ConsomeTokenEntrada(token, usuario)) return "Senha Inválida";
    std::string m = VerificaVersao(dm, pasta);
    if (!m.empty()) return m;
    m = VerificaEmpresa(dm);
    if (!m.empty()) return m;
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        q.SetSQL("SELECT COD_USU, NOME_USU FROM USUARIO WHERE NOME_USU = :USUARIO");
        q.ParamByName("USUARIO").SetAsString(util::Trim(usuario));
        q.Open();
        if (q.Eof()) return "Usuário não Cadastrado";
        dm.sessao.CodUsu = q.FieldByName("COD_USU").AsInteger();
        dm.sessao.NomeUsu = q.FieldByName("NOME_USU").AsString();
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        return "Erro ao Selecionar o Usuário";
    }
    dm.sessao.REST_TIPO = util::Trim(dm.RetornaStringTabela("REST_TIPO", "PARAMETROS", "COD_EMP", dm.sessao.CodEmp, true));
    dm.GravarDadosSessaoUsuario();
    return "";
}

common::ResultadoSenha AlterarSenha(TDM& dm, const std::string& usuario, const std::string& atual,
                                    const std::string& nova, const std::string& repeticao) {
    using Foco = common::ResultadoSenha::Foco;
    auto resposta = [](bool gravou, const char* m, Foco f, bool limpa, bool fecha, std::string aviso = {}) {
        common::ResultadoSenha r;
        r.gravou = gravou;
        r.mensagem = m;
        r.foco = f;
        r.limpaCampos = limpa;
        r.fecha = fecha;
        r.aviso = std::move(aviso);
        return r;
    };
    const std::string u = util::Trim(usuario);
    if (u.empty()) return resposta(false, "Digite o Nome do Usuário", Foco::Usuario, false, false);
    if (nova.empty() || repeticao.empty()) return resposta(false, "Digite a Nova Senha", Foco::NovaSenha, false, false);
    if (util::Trim(nova) != util::Trim(repeticao))
        return resposta(false, "Nova Senha não Confere", Foco::NovaSenha, false, false);
    std::string aviso;
    int cod = 0;
    std::string guardada;
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        q.SetSQL("SELECT COD_USU, SENHA_USU FROM USUARIO WHERE NOME_USU = :NOME");
        q.ParamByName("NOME").SetAsString(u);
        q.Open();
        if (!q.Eof()) {
            cod = q.FieldByName("COD_USU").AsInteger();
            guardada = util::Trim(q.FieldByName("SENHA_USU").AsString());
        }
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        aviso = "Erro ao buscar os dados do usuário";
        cod = 0;
    }
    if (cod == 0) return resposta(false, "Usuário não Cadastrado", Foco::Usuario, true, false, aviso);
    if (!util::VerifyPassword(util::Trim(atual), guardada))
        return resposta(false, "Senha atual não confere", Foco::SenhaAtual, false, false);
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        q.SetSQL("UPDATE USUARIO SET SENHA_USU = :SENHA WHERE COD_USU = :COD");
        q.ParamByName("SENHA").SetAsString(util::HashPassword(util::Trim(nova)));
        q.ParamByName("COD").SetAsInteger(cod);
        q.ExecSQL();
        scope.Commit();
    } catch (const std::exception&) {
        return resposta(false, "Erro ao atualizar a senha", Foco::Nenhum, true, true);
    }
    return resposta(true, "Senha Atualizada com sucesso", Foco::Nenhum, true, true);
}

void GravarINI(TDM& dm, const std::string& pasta) {
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL("SELECT FANTASIA_EMP, END_EMP, NUMERO_EMP, BAI_EMP, CID_EMP, EST_EMP, CEP_EMP, CNPJ_EMP, INSC_EMP "
             "FROM EMPRESA WHERE COD_EMP = :COD");
    q.ParamByName("COD").SetAsInteger(dm.sessao.CodEmp);
    q.Open();
    if (!q.Eof()) {
        auto c = [&](const char* n) { return q.FieldByName(n).AsString(); };
        sys::TIniFile ini(sys::FindFileNoCase(pasta, "OrviECF001.ini"));
        ini.WriteString("Cabecalho", "LIN000", c("FANTASIA_EMP"));
        ini.WriteString("Cabecalho", "LIN001", c("END_EMP") + ", " + c("NUMERO_EMP") + " - " + c("BAI_EMP"));
        ini.WriteString("Cabecalho", "LIN002", c("CID_EMP") + " - " + c("EST_EMP") + " - " + c("CEP_EMP"));
        ini.WriteString("Cabecalho", "LIN003", "CNPJ: " + c("CNPJ_EMP") + "   IE: " + c("INSC_EMP"));
    }
    q.Close();
    scope.Commit();
}

bool UsuarioSupervisor(TDM& dm, int codUsu) {
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL("SELECT G.SUPER_GRUPO FROM USUARIO U JOIN GRUPO_USUARIO G ON G.COD_GRUPO = U.COD_GRUPO "
             "WHERE U.COD_USU=:COD_USU");
    q.ParamByName("COD_USU").SetAsInteger(codUsu);
    q.Open();
    const bool super = !q.Eof() && util::Trim(q.FieldByName("SUPER_GRUPO").AsString()) == "S";
    q.Close();
    scope.Commit();
    return super;
}

ResultadoSupervisor ConfereSupervisor(TDM& dm, const std::string& usuario, const std::string& senha, TAuthUser& r) {
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL("SELECT U.COD_USU, U.NOME_USU, U.SENHA_USU, G.SUPER_GRUPO FROM USUARIO U "
             "JOIN GRUPO_USUARIO G ON G.COD_GRUPO = U.COD_GRUPO WHERE U.NOME_USU=:NOME_USU");
    q.ParamByName("NOME_USU").SetAsString(usuario);
    q.Open();
    if (q.Eof()) return ResultadoSupervisor::NaoEncontrado;
    if (!util::VerifyPassword(senha, q.FieldByName("SENHA_USU").AsString())) return ResultadoSupervisor::SenhaInvalida;
    if (util::Trim(q.FieldByName("SUPER_GRUPO").AsString()) != "S") return ResultadoSupervisor::SemPermissao;
    r.AUTORIZADO = true;
    r.USUARIO = q.FieldByName("NOME_USU").AsString();
    r.COD_USUARIO = q.FieldByName("COD_USU").AsInteger();
    q.Close();
    scope.Commit();
    return ResultadoSupervisor::Ok;
}

}  // namespace pos
