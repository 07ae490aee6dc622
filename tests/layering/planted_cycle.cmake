# Read by the layering check only, never built: the clergy's library linking
# the calendar's, which links the clergy's — a cycle the check must refuse.
target_link_libraries(pievario_forms_clero PUBLIC pievario_forms_common pievario_forms_calendario)
