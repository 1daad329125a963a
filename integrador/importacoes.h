#pragma once
// The register imports of a database's turn: FORMAS.TXT, CLIENTES.TXT,
// VENDEDORES.TXT and USUARIOS.TXT from the exchange folder, each read whole,
// then applied in one unit of work and deleted once it committed.
#include "integrador/integracao.h"
#include "integrador/linhas.h"

namespace integrador {

void btnImportaFormasClick(TDM& dm);
void btnClientesClick(TDM& dm);
void btnvendedoresClick(TDM& dm);
void btnUsuariosClick(TDM& dm);

// The record appliers, in the step's transaction (dm.IBTRPaf); each logs
// its own refusal and lets the next record go on.
void PeocessaForma(TDM& dm, const RegistroForma& f);
void InsereCliente(TDM& dm, const RegistroCliente& c);
void AtualizaContaCLiente(TDM& dm, const RegistroCliente& c);
void DeletaCliente(TDM& dm, int cod);
void InsereVendedor(TDM& dm, const RegistroVendedor& v);
void DeletaVendedor(TDM& dm, int cod);
void InsereUsuario(TDM& dm, const RegistroUsuario& u);
void ExcluiUsuario(TDM& dm, int cod);

// The lines of a file as read (LF or CR LF breaks); throws when it cannot be read.
std::vector<std::string> LeLinhas(const std::string& caminho);

}  // namespace integrador
