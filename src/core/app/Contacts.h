#pragma once

namespace tavorin {

// The addresses that the program opens or shows: the maker's e-mail and web site, and the tax
// agency's electronic-invoice portal.
inline constexpr const char* MakerEmail = "info@quellaro.example";
inline constexpr const char* MakerWebSite = "https://www.quellaro.example/";
// The line under the program's name on its title pictures.
inline constexpr const char* ProductTagline = "Gestionale per la piccola impresa";
inline constexpr const char* InvoicePortal = "https://ivaservizi.agenziaentrate.gov.it/portale/";

} // namespace tavorin
