GEOMETRY FILE FOR THE ORVANTIS
==============================================================================
COMPANY    : Acme

DATE       : 17-12-2026
TIME       : 01:00:00
FILENAME   : x.geo
CREATED BY : Pylora version 1.0.0.1
==========================    BEGINNING OF DATA     ==========================
[TITLES]
  Quay wall
  Section A
[END OF TITLES]

[EXTRA TITLE]
  
[END OF EXTRA TITLE]

[ACCURACY]
        0.0010
[END OF ACCURACY]

[POINTS]
      6  - Number of geometry points -
       1          0.000          0.000          0.000
       2        100.000          0.000          0.000
       3          0.000          5.000          0.000
       4         40.000          6.000          0.000
       5        100.000          5.000          0.000
       6          0.000          3.000          0.000
[END OF POINTS]

[CURVES]
   4 - Number of curves -
     1 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         1     2
     2 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         3     4
     3 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         4     5
     4 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         6     2
[END OF CURVES]

[BOUNDARIES]
   2 - Number of boundaries -
     0 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         1
     1 - Boundary number
       2 - number of curves on boundary, next line(s) are curvenumbers
         2     3
[END OF BOUNDARIES]

[STDV BOUNDARIES]
   2 - Number of boundaries -
   0.00000000000000E+0000
   2.50000000000000E-0001
[END OF STDV BOUNDARIES]

[PIEZO LINES]
   1 - Number of piezometric level lines -
     1 - PlLine number
       1 - number of curves on PlLine,  next line(s) are curvenumbers
         4
[END OF PIEZO LINES]

[PHREATIC LINE]
   1 - Number of the piezometric level line acting as phreatic line -
[END OF PHREATIC LINE]

[WORLD CO-ORDINATES]
          0.000 - X world 1 -
          0.000 - Y world 1 -
        100.000 - X world 2 -
         10.000 - Y world 2 -
[END OF WORLD CO-ORDINATES]

[LAYERS]
   1 - Number of layers -
     1 - Layer number, next line is material of layer
       Clay
       1 - Piezometric level line at top of layer
       1 - Piezometric level line at bottom of layer
       1 - Boundarynumber at top of layer
       0 - Boundarynumber at bottom of layer
[END OF LAYERS]

END OF GEOMETRY FILE
