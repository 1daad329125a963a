#pragma once
// Sign-in, version check, password change and company choice of the back
// office on the shell's steps (common/program_shell.h), without windows: the
// login and company forms call these and show what they answer.
#include "backoffice/base/dm.h"
#include "backoffice/base/entrada.h"

#include <common/password_change.h>
#include <common/shell_steps.h>

#include <string>
#include <vector>

namespace backoffice {

// The back office's version rule: Produto "MIRVANEL", the last VERSAO row
// (highest IDVERSAO) compared as text, the "Mirvanel - Versão" texts.
const common::VersionRule& RegraVersao();

// versao.txt of the program folder ([Controle] versao, Release; Produto is
// written "MIRVANEL") against the newest VERSAO row (highest IDVERSAO).
// A missing file or a different version answers not ok: the program ends.
// Database errors propagate.
AvisoVersao VerificaVersao(TDM& dm);

// The data module's connection for the shell's steps, opened on demand.
common::DatabaseOpener Banco(TDM& dm);

enum class ResultadoLogin : int {
    Ok = static_cast<int>(common::SignInResult::Ok),
    UsuarioNaoCadastrado = static_cast<int>(common::SignInResult::UnknownUser),
    SenhaInvalida = static_cast<int>(common::SignInResult::WrongPassword),
    ErroBanco = static_cast<int>(common::SignInResult::Failed),
};
// The plain message of each result ("" for Ok).
std::string MensagemLogin(ResultadoLogin r);

// The user whose NOME_USU equals the text exactly (upper case is the
// edit's job); the typed password, untrimmed, against the stored salted
// hash. On success CodUsu and NomeUsu are set and [ConfiguracaoLocal]
// Usuario of dovuzazodav.ini gets the trimmed name.
ResultadoLogin Entrar(TDM& dm, const std::string& usuario, const std::string& senha);

// The text stored in SENHA_USU for a password: the salted hash of the
// trimmed password (so trailing blanks typed at sign-in do not match).
std::string HashSenhaUsuario(const std::string& senha);

// The password-change form's work: "" when it saved, else the message to
// show ("Digite o Nome do Usuário", "Digite a Nova Senha", "Nova Senha não
// Confere", "Usuário não Cadastrado", "Senha atual não confere",
// "Erro ao atualizar a senha", "Senha Atualizada com sucesso"). A failed
// read of the user answers "Usuário não Cadastrado" with the aviso "Erro ao
// buscar os dados do usuário" to show first.
ResultadoSenha AlterarSenha(TDM& dm, const std::string& usuario, const std::string& atual, const std::string& nova,
                            const std::string& repeticao);

// The companies of the signed-in user, in ascending code.
std::vector<Empresa> EmpresasDoUsuario(TDM& dm);

// Makes the company the program's: CodEmp, TipoEmp, CnpjEmp; Update.ini
// [Update] CNPJEmp and UpdateAuto "S"; IMPRESSORA_REL emptied. Answers the
// warning to show ("" when the company has a cash register).
std::string EscolheEmpresa(TDM& dm, const Empresa& e);

}  // namespace backoffice
